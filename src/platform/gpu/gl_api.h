/*
 * Expands one list of type and name pairs twice: into the members of GlApi, a table of function
 * pointers that start null, and into the lookups with which LoadGlApi fills it. Members and
 * loading therefore cannot drift apart, and adding a function means adding one line to the list.
 * The caller creates a context first, passes that context's GlLookup, and then calls GL only
 * through the table. The table has to be filled again for each new context.
 */
#pragma once
// The OpenGL entry points the GPU layer uses, the same for OpenGL 3.3 core and OpenGL ES 3.0,
// looked up through the context's own lookup function (EGL's or SDL's), so nothing links
// against a GL library. Header only: the stand-in model library uses the same table.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// An X-macro: whoever uses the list passes a macro X that takes the pointer type and the function
// name without its gl prefix. The types come from the OpenGL ES 3.0 header above, so a function
// unknown there has no type to name here. Keep to functions that OpenGL 3.3 core has as well,
// since a single null entry makes LoadGlApi fail and the context is then given up. Every line but
// the last needs its backslash, and the entries stand without separators because the expansions
// bring their own semicolons.
#define KV_GL_FUNCTIONS(X)                                              \
    X(PFNGLGETERRORPROC, GetError)                                      \
    X(PFNGLGETSTRINGPROC, GetString)                                    \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                \
    X(PFNGLVIEWPORTPROC, Viewport)                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                  \
    X(PFNGLCLEARPROC, Clear)                                            \
    X(PFNGLENABLEPROC, Enable)                                          \
    X(PFNGLDISABLEPROC, Disable)                                        \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                    \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                            \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                          \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                  \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                            \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                            \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                  \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                        \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                  \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                        \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)              \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)          \
    X(PFNGLCREATESHADERPROC, CreateShader)                              \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                              \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                            \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                      \
    X(PFNGLDELETESHADERPROC, DeleteShader)                              \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                            \
    X(PFNGLATTACHSHADERPROC, AttachShader)                              \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                  \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                              \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                            \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                  \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                  \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                    \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                    \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                    \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                    \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                  \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                        \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                  \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                            \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                  \
    X(PFNGLBUFFERDATAPROC, BufferData)                                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)        \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                  \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                          \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                    \
    X(PFNGLFINISHPROC, Finish)

namespace gpu {

struct GlApi {
// X(PFNGLGETERRORPROC, GetError) becomes the member mGetError of type PFNGLGETERRORPROC. The null
// start means that assigning {} to a table clears every pointer at once.
#define KV_GL_MEMBER(type, name) type m##name = nullptr;
    KV_GL_FUNCTIONS(KV_GL_MEMBER)
#undef KV_GL_MEMBER
};

using GlLookup = void* (*)(const char* name);

// Fills the table through the lookup; false when any entry point is missing.
inline bool LoadGlApi(GlApi& api, GlLookup lookup) {
    bool complete = true;
// The name is pasted into the member and also turned into a string, so GetError stores the result
// of looking up glGetError in mGetError. The assignment is a statement of its own, apart from the
// && test, so a null entry does not stop the later ones from being looked up. A false result can
// therefore leave the table partly filled, and TryAttempt clears it.
#define KV_GL_LOAD(type, name)                                           \
    api.m##name = reinterpret_cast<type>(lookup("gl" #name));            \
    complete = complete && api.m##name != nullptr;
    KV_GL_FUNCTIONS(KV_GL_LOAD)
#undef KV_GL_LOAD
    return complete;
}

}  // namespace gpu
