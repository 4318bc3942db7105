/*
 * Draws textured quads into frame buffers with GL and copies textures in and pictures out, all
 * through the table g_Gl. CreatePipeline links the programs and builds the vertex and sampler
 * objects for a context; after that most settings are recorded in g_Pipeline, and DrawQuad hands
 * them to GL just before it draws. A picture takes SetRenderTarget, then the blend, combine,
 * texture or pass settings, then DrawQuad, then ReadRenderTarget. The checks for a context only
 * tell that one exists; it must also be current on the calling thread.
 */
#include "platform/gpu/gpu_device.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/gpu/state.h"

namespace gpu {

namespace {

constexpr GLenum kContextLost = 0x0507;  // GL_CONTEXT_LOST of robust contexts

bool Ready() { return g_ContextBackend != nullptr; }

// GL errors left by earlier calls are dropped, so a check sees only its own call.
void DropErrors() {
    // The count is bounded so that a driver which goes on reporting an error cannot hold the loop
    // for ever.
    for (int i = 0; i < 16 && g_Gl.mGetError() != GL_NO_ERROR; ++i) {
    }
}

// GLSL wants #version ahead of all other statements, so the program sources must not carry one
// themselves. GLSL ES has no default float precision in fragment programs, hence the extra line
// there.
std::string VersionLine() {
    return CurrentApi() == ContextApi::Gles30 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

uint32_t Compile(GLenum kind, const char* source) {
    const std::string text = VersionLine() + source;
    const char* parts[] = {text.c_str()};
    GLuint shader = g_Gl.mCreateShader(kind);
    g_Gl.mShaderSource(shader, 1, parts, nullptr);
    g_Gl.mCompileShader(shader);
    GLint ok = 0;
    g_Gl.mGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    g_Gl.mGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "kavori: a GPU program does not compile: %s\n", log);
    g_Gl.mDeleteShader(shader);
    return 0;
}

// The position in this list is the attribute location: Link binds the names in this order and
// CreatePipeline describes the vertex layout by the same numbers, so aTex3 at index 5 is location
// 5. Change both together.
constexpr const char* kAttributes[] = {"aPosition", "aColour", "aTex0", "aTex1", "aTex2",
                                       "aTex3", "aTex4", "aTex5", "aTex6", "aTex7"};

// Builds one program from the shared vertex program and the given fragment program. The name is
// stored in program only after linking succeeds, so a failure deletes what was made here and
// leaves program as it was.
bool Link(Program& program, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexProgram);
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (fs == 0) {
        if (vs != 0) g_Gl.mDeleteShader(vs);
        return false;
    }
    GLuint name = g_Gl.mCreateProgram();
    g_Gl.mAttachShader(name, vs);
    g_Gl.mAttachShader(name, fs);
    for (GLuint i = 0; i < std::size(kAttributes); ++i) g_Gl.mBindAttribLocation(name, i, kAttributes[i]);
    g_Gl.mLinkProgram(name);
    g_Gl.mDeleteShader(vs);
    g_Gl.mDeleteShader(fs);
    GLint ok = 0;
    g_Gl.mGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        g_Gl.mDeleteProgram(name);
        return false;
    }
    program.mName = name;
    auto at = [&](const char* uniform) { return g_Gl.mGetUniformLocation(name, uniform); };
    g_Gl.mUseProgram(name);
    // Texture units: 0 stage 0 and Samp1, 1 stage 1 and Samp2, 2 Samp3.
    const char* samplers[][2] = {{"uStage0", "Samp1"}, {"uStage1", "Samp2"}, {"Samp3", "Samp3"}};
    // Names the linked program does not use come back as -1 and are skipped. mUniform1i writes to
    // the program in use, which is why mUseProgram comes first.
    for (GLint unit = 0; unit < 3; ++unit)
        for (const char* sampler : samplers[unit])
            if (at(sampler) >= 0) g_Gl.mUniform1i(at(sampler), unit);
    program.mTargetSize = at("uTargetSize");
    program.mCombine = at("uCombine");
    program.mFactor = at("uFactor");
    program.mAlphaVal = at("KS_AlphaVal");
    program.mFadeVal = at("KS_FadeVal");
    program.mFadeVal2 = at("KS_FadeVal2");
    program.mTexSize = at("KS_TexSize");
    program.mTexDiffU = at("KS_TexDiffU");
    program.mSharpN = at("SharpN");
    return true;
}

// A sampler bound to a unit overrides the filter and wrap settings of whatever texture is bound
// there, so the linear filter set in CreateTexture does not decide how DrawQuad samples.
uint32_t MakeSampler(GLint filter) {
    GLuint sampler = 0;
    g_Gl.mGenSamplers(1, &sampler);
    g_Gl.mSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    g_Gl.mSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    g_Gl.mSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g_Gl.mSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

GLenum Factor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::SrcColour: return GL_SRC_COLOR;
        case BlendFactor::InvSrcColour: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DestColour: return GL_DST_COLOR;
    }
    return GL_ONE;
}

GLenum Equation(BlendOp op) {
    switch (op) {
        case BlendOp::Add: return GL_FUNC_ADD;
        case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOp::Max: return GL_MAX;
        case BlendOp::Min: return GL_MIN;
    }
    return GL_FUNC_ADD;
}

void BindUnit(GLenum unit, uint32_t texture) {
    g_Gl.mActiveTexture(GL_TEXTURE0 + unit);
    g_Gl.mBindTexture(GL_TEXTURE_2D, texture);
}

// The colour 0xAARRGGBB as the channels hold it (B, G, R, A).
void FactorChannels(uint32_t colour, float (&out)[4]) {
    // Byte i goes to out[i]: 0xFF804020 gives about 0.13, 0.25, 0.50 and 1.0, so blue lands in the
    // first component.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((colour >> (8 * i)) & 0xFF) / 255.0f;
}

// Sends the recorded values to the program that draws next: pass mPass when it is 0 or more, else
// the stage program. Uniforms belong to one program and both kinds share the texture units, so
// everything is sent again for each draw.
void ApplyProgramValues() {
    Pipeline& p = g_Pipeline;
    const Program& program = p.mPass >= 0 ? p.mPasses[p.mPass] : p.mStages;
    g_Gl.mUseProgram(program.mName);
    g_Gl.mUniform2f(program.mTargetSize, static_cast<float>(p.mTargetWidth), static_cast<float>(p.mTargetHeight));
    if (p.mPass < 0) {
        float factor[4];
        FactorChannels(p.mFactor, factor);
        g_Gl.mUniform1i(program.mCombine, static_cast<GLint>(p.mCombine));
        g_Gl.mUniform4f(program.mFactor, factor[0], factor[1], factor[2], factor[3]);
        BindUnit(0, p.mStageTextures[0]);
        BindUnit(1, p.mStageTextures[1]);
        return;
    }
    const EffectParameters& e = p.mEffect;
    g_Gl.mUniform1f(program.mAlphaVal, e.mAlphaVal);
    g_Gl.mUniform1f(program.mFadeVal, e.mFadeVal);
    g_Gl.mUniform1f(program.mFadeVal2, e.mFadeVal2);
    g_Gl.mUniform2f(program.mTexSize, e.mTexSize[0], e.mTexSize[1]);
    g_Gl.mUniform2f(program.mTexDiffU, e.mTexDiffU[0], e.mTexDiffU[1]);
    g_Gl.mUniform2f(program.mSharpN, e.mSharpN[0], e.mSharpN[1]);
    BindUnit(0, e.mTexture1);
    BindUnit(1, e.mTexture2);
    BindUnit(2, e.mTexture3);
}

}  // namespace

bool MakeTarget(RenderTarget& target, int32_t width, int32_t height, TextureFormat format);

int32_t ShadingLanguageVersion() {
    if (g_GpuOptions.mGlslVersion > 0) return g_GpuOptions.mGlslVersion;
    if (!Ready()) return 0;
    const auto* text = reinterpret_cast<const char*>(g_Gl.mGetString(GL_SHADING_LANGUAGE_VERSION));
    if (text == nullptr) return 0;
    // "4.50", "OpenGL ES GLSL ES 3.20": the first number with a dot.
    int major = 0, minor = 0;
    for (const char* at = text; *at != '\0'; ++at)
        if (*at >= '0' && *at <= '9' && std::sscanf(at, "%d.%d", &major, &minor) == 2) break;
    // A single-digit minor counts as tens: 3.3 gives 330, and 4.50 gives 450.
    return major * 100 + (minor < 10 ? minor * 10 : minor);
}

int32_t MaxTextureSize() {
    if (g_GpuOptions.mMaxTexture > 0) return g_GpuOptions.mMaxTexture;
    if (!Ready()) return 0;
    GLint size = 0;
    g_Gl.mGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

DeviceStatus QueryDeviceStatus() {
    if (!Ready()) return DeviceStatus::Lost;
    ++g_StatusQueries;
    // Reports a loss on exactly one query: with mLoseAt 3, the call that brings the counter to 3
    // says Lost and later ones ask GL again.
    if (g_GpuOptions.mLoseAt != 0 && g_StatusQueries == g_GpuOptions.mLoseAt) return DeviceStatus::Lost;
    return g_Gl.mGetError() == kContextLost ? DeviceStatus::Lost : DeviceStatus::Ready;
}

// Returns 0 when there is no context, a side is below 1 or GL refuses the storage, for example
// because the size is too large. The pixels are undefined until they are uploaded or cleared.
uint32_t CreateTexture(int32_t width, int32_t height, TextureFormat format) {
    if (!Ready() || width < 1 || height < 1) return 0;
    DropErrors();
    GLuint texture = 0;
    g_Gl.mGenTextures(1, &texture);
    g_Gl.mActiveTexture(GL_TEXTURE0);
    g_Gl.mBindTexture(GL_TEXTURE_2D, texture);
    g_Gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    g_Gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g_Gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint internal = format == TextureFormat::Rgba4 ? GL_RGBA4 : GL_RGBA8;
    g_Gl.mTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (g_Gl.mGetError() != GL_NO_ERROR) {
        g_Gl.mDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

bool UploadTexture(uint32_t texture, int32_t width, int32_t height, const uint8_t* pixels) {
    if (!Ready() || texture == 0) return false;
    DropErrors();
    g_Gl.mActiveTexture(GL_TEXTURE0);
    g_Gl.mBindTexture(GL_TEXTURE_2D, texture);
    g_Gl.mPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    g_Gl.mTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return g_Gl.mGetError() == GL_NO_ERROR;
}

void ReleaseTexture(uint32_t& texture) {
    if (texture != 0 && Ready()) g_Gl.mDeleteTextures(1, &texture);
    texture = 0;
}

bool MakeTarget(RenderTarget& target, int32_t width, int32_t height, TextureFormat format) {
    uint32_t texture = CreateTexture(width, height, format);
    if (texture == 0) return false;
    if (!WrapTextureAsTarget(target, texture, width, height)) {
        ReleaseTexture(texture);
        return false;
    }
    target.mOwnsTexture = true;
    return true;
}

// The texture stays the caller's unless MakeTarget marks it as owned afterwards. On success the
// new frame buffer remains bound, so call SetRenderTarget before drawing. Whatever target held
// before is overwritten, not released.
bool WrapTextureAsTarget(RenderTarget& target, uint32_t texture, int32_t width, int32_t height) {
    if (!Ready() || texture == 0) return false;
    GLuint framebuffer = 0;
    g_Gl.mGenFramebuffers(1, &framebuffer);
    g_Gl.mBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g_Gl.mFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (g_Gl.mCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        g_Gl.mBindFramebuffer(GL_FRAMEBUFFER, 0);
        g_Gl.mDeleteFramebuffers(1, &framebuffer);
        return false;
    }
    target = {framebuffer, texture, width, height, false};
    return true;
}

bool CreateRenderTarget(RenderTarget& target, int32_t width, int32_t height, TextureFormat format) {
    if (g_GpuOptions.mFailRenderTarget) return false;
    return MakeTarget(target, width, height, format);
}

bool CreateBackBuffer(RenderTarget& target, int32_t width, int32_t height) {
    return MakeTarget(target, width, height, TextureFormat::Rgba8);
}

// Deletes the texture only when the target owns it; a wrapped one is left to its owner. Resetting
// target makes a second call do nothing.
void ReleaseRenderTarget(RenderTarget& target) {
    if (Ready() && target.mFramebuffer != 0) g_Gl.mDeleteFramebuffers(1, &target.mFramebuffer);
    if (target.mOwnsTexture) ReleaseTexture(target.mTexture);
    target = {};
}

void SetRenderTarget(const RenderTarget& target) {
    if (!Ready()) return;
    g_Gl.mBindFramebuffer(GL_FRAMEBUFFER, target.mFramebuffer);
    g_Gl.mViewport(0, 0, target.mWidth, target.mHeight);
    g_Pipeline.mTargetWidth = target.mWidth > 0 ? target.mWidth : 1;
    g_Pipeline.mTargetHeight = target.mHeight > 0 ? target.mHeight : 1;
}

void ClearRenderTarget() {
    if (!Ready()) return;
    g_Gl.mClearColor(0, 0, 0, 0);
    g_Gl.mClear(GL_COLOR_BUFFER_BIT);
}

// rowBytes is the caller's stride and must hold a full row: 100 pixels need at least 400 bytes.
// The target's frame buffer stays bound afterwards while the viewport and recorded size stay as
// they were, so SetRenderTarget is needed before drawing elsewhere.
bool ReadRenderTarget(const RenderTarget& target, uint8_t* pixels, int32_t rowBytes) {
    if (!Ready() || target.mFramebuffer == 0 || rowBytes < target.mWidth * 4) return false;
    DropErrors();
    g_Gl.mBindFramebuffer(GL_FRAMEBUFFER, target.mFramebuffer);
    g_Gl.mPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts the row length in pixels, so a stride of 512 bytes becomes 128. It goes back to 0
    // after the read, so that later reads are not laid out with this stride.
    g_Gl.mPixelStorei(GL_PACK_ROW_LENGTH, rowBytes / 4);
    g_Gl.mReadPixels(0, 0, target.mWidth, target.mHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    g_Gl.mPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return g_Gl.mGetError() == GL_NO_ERROR;
}

void FinishDrawing() {
    if (Ready()) g_Gl.mFinish();
}

bool CreatePipeline() {
    if (!Ready()) return false;
    ReleasePipeline();
    Pipeline& p = g_Pipeline;
    bool ok = Link(p.mStages, kStageProgram);
    // Stops at the first program that fails; ReleasePipeline then deletes those already linked.
    for (size_t i = 0; ok && i < kPassCount; ++i) ok = Link(p.mPasses[i], kPassPrograms[i]);
    if (!ok) {
        ReleasePipeline();
        return false;
    }
    g_Gl.mGenVertexArrays(1, &p.mVertexArray);
    g_Gl.mBindVertexArray(p.mVertexArray);
    g_Gl.mGenBuffers(1, &p.mVertexBuffer);
    g_Gl.mBindBuffer(GL_ARRAY_BUFFER, p.mVertexBuffer);
    g_Gl.mBufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Attribute pointers refer to the buffer bound at the time and are kept in the vertex array,
    // so both are bound first and DrawQuad need not describe the layout again.
    g_Gl.mVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mX)));
    g_Gl.mVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, mColour)));
    // Eight pairs of floats at locations 2 to 9: for i = 3, location 5 starts 24 bytes into mTex.
    for (GLuint i = 0; i < 8; ++i)
        g_Gl.mVertexAttribPointer(2 + i, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, mTex) + i * 2 * sizeof(float)));
    for (GLuint i = 0; i < 10; ++i) g_Gl.mEnableVertexAttribArray(i);
    p.mLinearSampler = MakeSampler(GL_LINEAR);
    p.mPointSampler = MakeSampler(GL_NEAREST);
    g_Gl.mBindSampler(0, p.mLinearSampler);
    g_Gl.mBindSampler(1, p.mLinearSampler);
    g_Gl.mBindSampler(2, p.mPointSampler);
    // The device's first states: no culling or depth (a GL context starts so), blending on,
    // source taken as it is.
    g_Gl.mDisable(GL_DITHER);
    g_Gl.mEnable(GL_BLEND);
    SetBlend(BlendFactor::One, BlendFactor::Zero, BlendOp::Add);
    p.mPass = -1;
    p.mCombine = Combine::DeviceDefault;
    p.mFactor = 0xFFFFFFFF;
    p.mReady = true;
    return true;
}

// Run it while the context still exists: without one nothing is deleted and the names are only
// forgotten. Clearing p also unsets mReady, so DrawQuad does nothing until CreatePipeline succeeds
// again.
void ReleasePipeline() {
    Pipeline& p = g_Pipeline;
    if (Ready()) {
        auto drop = [](Program& program) {
            if (program.mName != 0) g_Gl.mDeleteProgram(program.mName);
        };
        drop(p.mStages);
        for (Program& program : p.mPasses) drop(program);
        if (p.mVertexBuffer != 0) g_Gl.mDeleteBuffers(1, &p.mVertexBuffer);
        if (p.mVertexArray != 0) g_Gl.mDeleteVertexArrays(1, &p.mVertexArray);
        if (p.mLinearSampler != 0) g_Gl.mDeleteSamplers(1, &p.mLinearSampler);
        if (p.mPointSampler != 0) g_Gl.mDeleteSamplers(1, &p.mPointSampler);
    }
    p = {};
}

// For use after other code has drawn with the same context. Program, textures and vertex buffer
// are left out, since DrawQuad sets them each time; frame buffer and viewport come back with
// SetRenderTarget.
void RestoreDrawingState() {
    Pipeline& p = g_Pipeline;
    if (!Ready() || !p.mReady) return;
    g_Gl.mDisable(GL_DITHER);
    g_Gl.mEnable(GL_BLEND);
    g_Gl.mBindSampler(0, p.mLinearSampler);
    g_Gl.mBindSampler(1, p.mLinearSampler);
    g_Gl.mBindSampler(2, p.mPointSampler);
    SetBlend(p.mSource, p.mDestination, p.mOp);
}

// Goes to GL at once, and is recorded so that RestoreDrawingState can apply it again. With Max and
// Min, GL ignores the factors.
void SetBlend(BlendFactor source, BlendFactor destination, BlendOp op) {
    if (!Ready()) return;
    g_Pipeline.mSource = source;
    g_Pipeline.mDestination = destination;
    g_Pipeline.mOp = op;
    g_Gl.mBlendFunc(Factor(source), Factor(destination));
    g_Gl.mBlendEquation(Equation(op));
}

void SetCombine(Combine combine, uint32_t textureFactor) {
    g_Pipeline.mCombine = combine;
    g_Pipeline.mFactor = textureFactor;
}

void SetStageTexture(int stage, uint32_t texture) {
    if (stage == 0 || stage == 1) g_Pipeline.mStageTextures[stage] = texture;
}

// A number outside 0 to kPassCount - 1 selects the stage program, so BeginPass(-1) is the way back
// from the passes.
void BeginPass(int pass) { g_Pipeline.mPass = pass >= 0 && pass < static_cast<int>(kPassCount) ? pass : -1; }

void SetEffectParameters(const EffectParameters& parameters) { g_Pipeline.mEffect = parameters; }

void DrawQuad(const Vertex (&vertices)[4]) {
    if (!Ready() || !g_Pipeline.mReady) return;
    ApplyProgramValues();
    g_Gl.mBindVertexArray(g_Pipeline.mVertexArray);
    g_Gl.mBindBuffer(GL_ARRAY_BUFFER, g_Pipeline.mVertexBuffer);
    g_Gl.mBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    // The strip makes triangles of vertices 0, 1, 2 and 1, 2, 3, so the corners must come in
    // zigzag order, such as top left, top right, bottom left, bottom right.
    g_Gl.mDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace gpu
