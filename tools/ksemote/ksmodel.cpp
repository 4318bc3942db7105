// ksmodel: makes and shows model files of the stand-in model library.
//   ksmodel sample OUT.psb   writes the sample model (a face whose eyes, mouth and head follow
//                            the parameters eye, mouth and angle; motion "nod", timeline "blink")
//   ksmodel info FILE.psb    prints the model's canvas, parameters, parts and motions

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model_format.h"

namespace {

using ksemote::Binding;
using ksemote::Model;
using ksemote::Part;
using ksemote::Property;

// A part filled with an ellipse of the colour (0xAARRGGBB) on transparency.
Part Ellipse(const char* name, int x, int y, int width, int height, uint32_t colour) {
    Part part;
    part.mName = name;
    part.mX = x;
    part.mY = y;
    part.mWidth = width;
    part.mHeight = height;
    // Zero bytes are transparent, so pixels the loop skips stay clear.
    part.mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // Takes the pixel's centre into -1..1 so the ellipse comes out symmetric: for a width
            // of 32, px 0 gives -0.96875 and px 31 gives 0.96875.
            const double dx = (px + 0.5) / width * 2 - 1, dy = (py + 0.5) / height * 2 - 1;
            if (dx * dx + dy * dy > 1) continue;
            // On a little-endian machine 0xFFF0C8A0 is stored as A0 C8 F0 FF, which is the B, G,
            // R, A order mPixels needs.
            std::memcpy(&part.mPixels[(static_cast<size_t>(py) * width + px) * 4], &colour, 4);
        }
    return part;
}

Model SampleModel() {
    Model m;
    m.mWidth = 256;
    m.mHeight = 256;
    // Bindings and keys refer to parameters by their index in this list: 0 eye, 1 mouth, 2 angle.
    // A new order here means new numbers below.
    m.mParameters = {{"eye", 1, 0, 1}, {"mouth", 0, 0, 1}, {"angle", 0, -30, 30}};
    Part head = Ellipse("head", -96, -112, 192, 224, 0xFFF0C8A0);
    head.mBindings = {Binding{2, Property::Rotation, 1.0f}};
    Part left = Ellipse("eye_l", -56, -40, 32, 32, 0xFF302040);
    // Opacity starts at 1 and eye defaults to 1, so eye = 0 gives 1 + 1 * (0 - 1) = 0 and the eye
    // vanishes. At angle 12 the x offset is 0.8 * 12 = 9.6.
    left.mBindings = {Binding{0, Property::Opacity, 1.0f}, Binding{2, Property::OffsetX, 0.8f}};
    Part right = Ellipse("eye_r", 24, -40, 32, 32, 0xFF302040);
    right.mBindings = left.mBindings;
    Part mouth = Ellipse("mouth", -32, 40, 64, 16, 0xFFB03040);
    mouth.mBindings = {Binding{1, Property::OffsetY, 8.0f}, Binding{2, Property::OffsetX, 0.8f}};
    // Parts are drawn in this order, so the head must come first or it would cover the eyes and
    // mouth.
    m.mParts = {head, left, right, mouth};
    // A key is frame, parameter, value. The first and last keys hold the same value, so the loop
    // closes without a jump.
    ksemote::Motion nod{"nod", true, 60, {{0, 2, 0}, {15, 2, 12}, {45, 2, -12}, {60, 2, 0}}};
    ksemote::Motion blink{"blink", true, 40, {{0, 0, 1}, {30, 0, 1}, {35, 0, 0}, {40, 0, 1}}};
    m.mMotions = {nod, blink};
    return m;
}

const char* PropertyName(Property p) {
    switch (p) {
        case Property::OffsetX: return "x";
        case Property::OffsetY: return "y";
        case Property::Rotation: return "turn";
        case Property::Opacity: return "opacity";
    }
    // Not reached for a model from ReadModel, which refuses property numbers beyond the enum.
    return "?";
}

int Info(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has failbit but not eofbit and ends here; an empty one gets past
    // and is refused by ReadModel.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "ksmodel: cannot read %s\n", path);
        return 1;
    }
    std::optional<Model> model = ksemote::ReadModel(bytes);
    if (!model) {
        std::fprintf(stderr, "ksmodel: %s is not a model file or is damaged\n", path);
        return 1;
    }
    std::printf("canvas %d x %d\n", model->mWidth, model->mHeight);
    for (const auto& p : model->mParameters)
        std::printf("parameter %s default %g range %g..%g\n", p.mName.c_str(), p.mDefault, p.mMin, p.mMax);
    for (const auto& part : model->mParts) {
        std::printf("part %s %d x %d at %d,%d", part.mName.c_str(), part.mWidth, part.mHeight, part.mX, part.mY);
        // The index needs no check here, as ReadPart refuses bindings to parameters that do not
        // exist. The sample's head prints turn+=1*angle.
        for (const auto& b : part.mBindings)
            std::printf(" %s+=%g*%s", PropertyName(b.mProperty), b.mFactor, model->mParameters[b.mParameter].mName.c_str());
        std::printf("\n");
    }
    for (const auto& motion : model->mMotions)
        std::printf("motion %s %g frames%s, %zu keys\n", motion.mName.c_str(), motion.mLength, motion.mLoop ? " looped" : "",
                    motion.mKeys.size());
    return 0;
}

int Sample(const char* path) {
    const std::vector<uint8_t> bytes = ksemote::WriteModel(SampleModel());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A path that did not open ends here too, since writing to a failed stream leaves its error
    // set.
    if (!out.good()) {
        std::fprintf(stderr, "ksmodel: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: ksmodel sample OUT.psb   write the sample model\n"
                 "       ksmodel info FILE.psb    print a model file\n"
                 "Model files are drawn by the stand-in model library (libksemote.so).\n");
}

}  // namespace

// Exit codes are 0 for success or requested help, 1 when a command fails and 2 for wrong
// arguments, with the usage on stderr.
int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "sample") == 0) return Sample(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "info") == 0) return Info(argv[2]);
    Usage(stderr);
    return 2;
}
