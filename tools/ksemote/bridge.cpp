// libksemote.so: the numbered entry points a character-model library offers the engine, for
// the models of model_format.h, drawn with the GL context the engine hands over.

#include <cstring>
#include <memory>
#include <string>

#include "graphics/models/model_abi.h"
#include "model_format.h"
#include "model_player.h"
#include "platform/gpu/gl_api.h"

#define KSEMOTE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ksemote::Player;

// Takes positions in target pixels and maps 0 to -1 and the full size to 1: with a width of 200, x
// = 50 gives 50 / 200 * 2 - 1 = -0.5. The half pixel added here cancels the one ordinal_220 takes
// off each corner.
const char* const kVertex = R"(
in vec2 aPosition;
in vec2 aTexture;
uniform vec2 uSize;
out vec2 vTexture;
void main() {
    gl_Position = vec4((aPosition + vec2(0.5)) / uSize * 2.0 - 1.0, 0.0, 1.0);
    vTexture = aTexture;
}
)";

// Opacity scales only alpha and leaves the colour as stored, which is why ordinal_220 blends with
// GL_SRC_ALPHA and not with GL_ONE.
const char* const kFragment = R"(
uniform sampler2D uPart;
uniform float uOpacity;
in vec2 vTexture;
out vec4 oColour;
void main() {
    vec4 c = texture(uPart, vTexture);
    oColour = vec4(c.rgb, c.a * uOpacity);
}
)";

// One program, vertex array and buffer serve all players drawn with this driver; they belong to
// the context that was current when BuildProgram ran.
struct Driver {
    gpu::GlApi mGl;
    bool mEs = false;
    GLuint mProgram = 0, mVertexArray = 0, mBuffer = 0;
    GLint mSize = -1, mOpacity = -1;
};

KavoriModelFilter g_Filter = nullptr;

// The version line has to stand first in the source, so it is joined on here. Compile errors are
// not looked at, because a shader that failed to compile makes the link in BuildProgram fail.
GLuint Compile(const Driver& d, GLenum kind, const char* body) {
    const std::string text = std::string(d.mEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + body;
    const char* source = text.c_str();
    GLuint shader = d.mGl.mCreateShader(kind);
    d.mGl.mShaderSource(shader, 1, &source, nullptr);
    d.mGl.mCompileShader(shader);
    return shader;
}

bool BuildProgram(Driver& d) {
    const gpu::GlApi& gl = d.mGl;
    GLuint vs = Compile(d, GL_VERTEX_SHADER, kVertex), fs = Compile(d, GL_FRAGMENT_SHADER, kFragment);
    d.mProgram = gl.mCreateProgram();
    gl.mAttachShader(d.mProgram, vs);
    gl.mAttachShader(d.mProgram, fs);
    // Locations take effect only at the next link, so they are bound before it; the attribute
    // pointers below rely on 0 and 1.
    gl.mBindAttribLocation(d.mProgram, 0, "aPosition");
    gl.mBindAttribLocation(d.mProgram, 1, "aTexture");
    gl.mLinkProgram(d.mProgram);
    gl.mDeleteShader(vs);
    gl.mDeleteShader(fs);
    GLint ok = 0;
    gl.mGetProgramiv(d.mProgram, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    d.mSize = gl.mGetUniformLocation(d.mProgram, "uSize");
    d.mOpacity = gl.mGetUniformLocation(d.mProgram, "uOpacity");
    gl.mGenVertexArrays(1, &d.mVertexArray);
    gl.mGenBuffers(1, &d.mBuffer);
    gl.mBindVertexArray(d.mVertexArray);
    gl.mBindBuffer(GL_ARRAY_BUFFER, d.mBuffer);
    // A vertex is four floats, 16 bytes: position at 0, texture coordinate at 8. The vertex array
    // remembers these pointers together with the buffer bound now, so drawing only has to refill
    // that buffer.
    gl.mVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    gl.mVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    gl.mEnableVertexAttribArray(0);
    gl.mEnableVertexAttribArray(1);
    return true;
}

// Makes one texture per part at the part's own index, which ordinal_220 relies on. Names already
// in mTextures are overwritten, not deleted. The driver's context must be current.
void UploadParts(const Driver& d, Player& player) {
    const gpu::GlApi& gl = d.mGl;
    player.mTextures.assign(player.mModel.mParts.size(), 0);
    for (size_t i = 0; i < player.mModel.mParts.size(); ++i) {
        const ksemote::Part& part = player.mModel.mParts[i];
        gl.mGenTextures(1, &player.mTextures[i]);
        gl.mActiveTexture(GL_TEXTURE0);
        gl.mBindTexture(GL_TEXTURE_2D, player.mTextures[i]);
        gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.mTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.mPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.mTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, part.mWidth, part.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, part.mPixels.data());
    }
}

Driver* g_Driver = nullptr;  // the driver whose context the players' textures live in

// Without a driver there is no context to delete in, so the names are just forgotten. The list
// ends empty either way, so a second call does nothing.
void DropTextures(Player& player) {
    if (g_Driver != nullptr && !player.mTextures.empty())
        g_Driver->mGl.mDeleteTextures(static_cast<GLsizei>(player.mTextures.size()), player.mTextures.data());
    player.mTextures.clear();
}

Player* AsPlayer(void* handle) { return static_cast<Player*>(handle); }

}  // namespace

// Returns null when the device struct is smaller than the one known here, the GL functions do not
// load or the program does not link. The program is built here, so the context must already be
// current.
KSEMOTE_EXPORT void* ordinal_2(const KavoriModelDriverSetup* setup) {
    if (setup == nullptr || setup->mDevice == nullptr || setup->mDevice->mSize < sizeof(KavoriGpuDevice)) return nullptr;
    auto driver = std::make_unique<Driver>();
    driver->mEs = setup->mDevice->mApi == 1;
    if (!gpu::LoadGlApi(driver->mGl, setup->mDevice->mGetProcAddress) || !BuildProgram(*driver)) return nullptr;
    g_Driver = driver.get();
    return driver.release();
}

KSEMOTE_EXPORT void ordinal_3(const uint8_t*, uint32_t, KavoriModelFilter filter) { g_Filter = filter; }

KSEMOTE_EXPORT void ordinal_102(void* handle) {
    auto* driver = static_cast<Driver*>(handle);
    if (driver == nullptr) return;
    driver->mGl.mDeleteProgram(driver->mProgram);
    driver->mGl.mDeleteBuffers(1, &driver->mBuffer);
    driver->mGl.mDeleteVertexArrays(1, &driver->mVertexArray);
    // When a newer driver has taken over, g_Driver stays with it; otherwise it is cleared so that
    // players released later do not reach a freed driver.
    if (g_Driver == driver) g_Driver = nullptr;
    delete driver;
}

// Loads a model and hands the caller a new player, to be freed with ordinal_202. The result is set
// to null first, so each early return leaves null there.
KSEMOTE_EXPORT void ordinal_119(void* handle, const uint8_t* file, uint32_t length, void** player) {
    *player = nullptr;
    auto* driver = static_cast<Driver*>(handle);
    if (driver == nullptr || file == nullptr) return;
    std::optional<ksemote::Model> model = ksemote::ReadModel({file, length});
    if (!model) return;
    // The filter changes the stored pixels themselves and runs before the upload, so ordinal_226
    // can upload them again without a second pass. A filter set later does not touch this player.
    for (ksemote::Part& part : model->mParts)
        if (g_Filter != nullptr) g_Filter(part.mPixels.data(), static_cast<int32_t>(part.mPixels.size()));
    auto made = std::make_unique<Player>(std::move(*model));
    UploadParts(*driver, *made);
    *player = made.release();
}

// Keeps the player and its pixels; it is not drawn until ordinal_226 uploads them again.
KSEMOTE_EXPORT void ordinal_121(void* player) { DropTextures(*AsPlayer(player)); }

KSEMOTE_EXPORT void ordinal_202(void* player) {
    DropTextures(*AsPlayer(player));
    delete AsPlayer(player);
}

KSEMOTE_EXPORT void ordinal_205(void* player) { AsPlayer(player)->mChanged = true; }

KSEMOTE_EXPORT void ordinal_208(void* player, uint8_t flag) {
    AsPlayer(player)->mVisible = flag != 0;
    AsPlayer(player)->mChanged = true;
}

KSEMOTE_EXPORT void ordinal_212(void* player, uint8_t flag) { AsPlayer(player)->mFrozen = flag != 0; }

KSEMOTE_EXPORT void ordinal_214(void* player, float value) {
    AsPlayer(player)->mScales[0] = value;
    AsPlayer(player)->mChanged = true;
}
KSEMOTE_EXPORT void ordinal_216(void* player, float value) { AsPlayer(player)->mScales[2] = value; }
KSEMOTE_EXPORT void ordinal_218(void* player, float value) { AsPlayer(player)->mScales[1] = value; }

// Draws the parts in file order, so later ones cover earlier ones. Sets no framebuffer or
// viewport: the picture goes to what the caller has bound, whose size width and height should
// match.
KSEMOTE_EXPORT void ordinal_220(void* handle, int32_t width, int32_t height, float r, float s, float t) {
    Player& player = *AsPlayer(handle);
    if (g_Driver == nullptr || !player.mVisible || player.mTextures.empty()) return;
    const gpu::GlApi& gl = g_Driver->mGl;
    gl.mUseProgram(g_Driver->mProgram);
    gl.mUniform2f(g_Driver->mSize, static_cast<float>(width), static_cast<float>(height));
    gl.mBindVertexArray(g_Driver->mVertexArray);
    gl.mBindBuffer(GL_ARRAY_BUFFER, g_Driver->mBuffer);
    // A sampler object left on unit 0 would override the filter and wrap settings of the textures.
    gl.mBindSampler(0, 0);
    gl.mActiveTexture(GL_TEXTURE0);
    gl.mEnable(GL_BLEND);
    gl.mBlendEquation(GL_FUNC_ADD);
    gl.mBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<float> values = player.EffectiveValues();
    for (size_t i = 0; i < player.mModel.mParts.size(); ++i) {
        const ksemote::PartPlacement place = player.Place(i, values, static_cast<float>(width), static_cast<float>(height), r, s, t);
        // Corners run (0,0), (1,0), (0,1), (1,1), so a strip of four vertices makes two triangles
        // that fill the quad. Place has to give its corners in the same order; v = 0 is the top
        // row of mPixels.
        const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
        float vertices[16];
        for (int c = 0; c < 4; ++c) {
            vertices[c * 4 + 0] = place.mX[c] - 0.5f;
            vertices[c * 4 + 1] = place.mY[c] - 0.5f;
            vertices[c * 4 + 2] = u[c];
            vertices[c * 4 + 3] = v[c];
        }
        gl.mUniform1f(g_Driver->mOpacity, place.mOpacity);
        gl.mBindTexture(GL_TEXTURE_2D, player.mTextures[i]);
        gl.mBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
        gl.mDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

KSEMOTE_EXPORT void ordinal_222(void* player, float frames) { AsPlayer(player)->Advance(frames); }

// Tells whether something changed since the last call and clears the mark, so a second call in a
// row gives 0.
KSEMOTE_EXPORT uint8_t ordinal_224(void* handle) {
    Player& player = *AsPlayer(handle);
    const bool changed = player.mChanged;
    player.mChanged = false;
    return changed ? 1 : 0;
}

// Uploads the kept pixels into the given driver's context. Old names are forgotten, not deleted;
// ordinal_121 is what frees them.
KSEMOTE_EXPORT void ordinal_226(void* handle, void* player) {
    auto* driver = static_cast<Driver*>(handle);
    if (driver == nullptr) return;
    AsPlayer(player)->mTextures.clear();
    UploadParts(*driver, *AsPlayer(player));
    AsPlayer(player)->mChanged = true;
}

KSEMOTE_EXPORT int32_t ordinal_228(void* player) { return static_cast<int32_t>(AsPlayer(player)->mModel.mParameters.size()); }

// The text belongs to the player's model, so the pointer is good only while the player exists. An
// index outside the list gives null.
KSEMOTE_EXPORT const char* ordinal_229(void* player, int32_t index) {
    const auto& parameters = AsPlayer(player)->mModel.mParameters;
    if (index < 0 || static_cast<size_t>(index) >= parameters.size()) return nullptr;
    return parameters[static_cast<size_t>(index)].mName.c_str();
}

// A null name is passed on as an empty one, which no parameter read from a file can have. The last
// argument is ignored.
KSEMOTE_EXPORT void ordinal_233(void* player, const char* name, float value, float frames, int32_t) {
    AsPlayer(player)->SetVariable(name != nullptr ? name : "", value, frames);
}

KSEMOTE_EXPORT float ordinal_234(void* player, const char* name) { return AsPlayer(player)->Variable(name != nullptr ? name : ""); }

KSEMOTE_EXPORT void ordinal_235(void* player, float a, float b, float c, float d, float e) {
    const float values[5] = {a, b, c, d, e};
    std::memcpy(AsPlayer(player)->mTransform, values, sizeof values);
    AsPlayer(player)->mChanged = true;
}

KSEMOTE_EXPORT void ordinal_236(void* player) {
    const float identity[5] = {0, 1, 1, 1, 1};
    std::memcpy(AsPlayer(player)->mTransform, identity, sizeof identity);
    AsPlayer(player)->mChanged = true;
}

KSEMOTE_EXPORT uint8_t ordinal_244(void* player, const char* name) {
    return AsPlayer(player)->TimelinePlaying(name != nullptr ? name : "") ? 1 : 0;
}

KSEMOTE_EXPORT void ordinal_245(void* player, const char* name, int32_t kind) {
    if (kind == 1) AsPlayer(player)->StartMotion(name != nullptr ? name : "");
    if (kind == 3) AsPlayer(player)->PrepareTimeline(name != nullptr ? name : "");
}

KSEMOTE_EXPORT uint8_t ordinal_246(void* player, const char* name) {
    return AsPlayer(player)->MotionPlaying(name != nullptr ? name : "") ? 1 : 0;
}

KSEMOTE_EXPORT void ordinal_247(void* player, const char* name) { AsPlayer(player)->StopMotion(name != nullptr ? name : ""); }

KSEMOTE_EXPORT void ordinal_248(void* player, const char* name, float weight, float frames, int32_t, uint8_t) {
    AsPlayer(player)->BlendTimeline(name != nullptr ? name : "", weight, frames);
}

KSEMOTE_EXPORT void ordinal_251(void* player, const char* name, float frames, int32_t) {
    AsPlayer(player)->StopTimeline(name != nullptr ? name : "", frames);
}

// A negative mMotion stands for no motion, so this gives 1 while a motion is set or the timeline
// list is not empty.
KSEMOTE_EXPORT uint8_t ordinal_252(void* player) {
    return AsPlayer(player)->mMotion >= 0 || !AsPlayer(player)->mTimelines.empty() ? 1 : 0;
}

KSEMOTE_EXPORT void ordinal_253(void* player) { AsPlayer(player)->ResetVariables(); }
