// The images of the layer scenes, made from integer formulas so that every machine writes the
// same pixels, and the comparison of a screenshot with its golden picture.
//
//   layer_scene_images write DIR                          writes every image below DIR
//   layer_scene_images compare SHOT GOLDEN [--never-update]
//       exit 0 when the two PNG files hold the same RGB pixels; with KAVORI_UPDATE_GOLDEN=1 in
//       the environment (and without --never-update) SHOT is copied over GOLDEN instead

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
    int mWidth = 0, mHeight = 0;
    bool mAlpha = false;
    std::vector<uint8_t> mBytes;  // RGB or RGBA rows

    Picture(int width, int height, bool alpha)
        : mWidth(width), mHeight(height), mAlpha(alpha), mBytes(static_cast<size_t>(width * height * (alpha ? 4 : 3))) {}
    void Set(int x, int y, int r, int g, int b, int a = 255) {
        uint8_t* p = mBytes.data() + static_cast<size_t>((y * mWidth + x) * (mAlpha ? 4 : 3));
        p[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
        p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
        p[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
        if (mAlpha) p[3] = static_cast<uint8_t>(std::clamp(a, 0, 255));
    }
};

bool Write(const Picture& picture, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.mWidth);
    image.height = static_cast<png_uint_32>(picture.mHeight);
    image.format = picture.mAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, picture.mBytes.data(), 0, nullptr) != 0) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.message);
    return false;
}

// The sky: red grows to the right, blue downwards, green in a checker of 40-pixel squares.
Picture Sky() {
    Picture p(640, 480, false);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p.Set(x, y, x * 255 / 639, ((x / 40 + y / 40) % 2) ? 150 : 60, y * 255 / 479);
    return p;
}

// Six colour bands with a falling grey ramp across them.
Picture Tile() {
    static const int kBands[6][3] = {{230, 40, 40}, {240, 200, 30}, {40, 200, 60},
                                     {30, 180, 230}, {70, 60, 220}, {220, 60, 200}};
    Picture p(80, 96, false);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 80; ++x) {
            const int* band = kBands[y / 16];
            const int ramp = x * 3;
            p.Set(x, y, band[0] - ramp / 2, band[1] - ramp / 3, band[2] + ramp / 4);
        }
    return p;
}

// A soft disc: alpha falls from the centre to 0 at radius 40, with coloured rings.
Picture Orb() {
    Picture p(80, 96, true);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 80; ++x) {
            const int d2 = (x - 40) * (x - 40) + (y - 48) * (y - 48);
            const int ring = (d2 / 120) % 3;
            p.Set(x, y, ring == 0 ? 250 : 80, ring == 1 ? 240 : 90, ring == 2 ? 255 : 70, 255 - d2 * 255 / 1600);
        }
    return p;
}

// The rule: blue rises along the diagonal, with a coarse ripple.
Picture Rule() {
    Picture p(200, 150, false);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) p.Set(x, y, 0, 0, (x + 2 * y) * 255 / 497 + ((x / 25) % 2) * 12 - 6);
    return p;
}

// A grey rule (all three colours alike, as rule images are): lighter along the diagonal.
Picture GreyRule() {
    Picture p(200, 150, false);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const int v = (x + 2 * y) * 255 / 497;
            p.Set(x, y, v, v, v);
        }
    return p;
}

// The picture that rule transitions reveal: stripes and a cross; the alpha form fades from
// left to right.
Picture Photo(bool alpha) {
    Picture p(200, 150, alpha);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool cross = std::abs(x - 100) < 12 || std::abs(y - 75) < 12;
            const bool stripe = ((x + y) / 10) % 2 == 0;
            p.Set(x, y, cross ? 255 : (stripe ? 250 : 30), cross ? 255 : (stripe ? 120 : 200), cross ? 240 : 60,
                  40 + x * 215 / 199);
        }
    return p;
}

// A card: opaque inside, its alpha ramping down over a 12-pixel border.
Picture Card() {
    Picture p(160, 120, true);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const int edge = std::min(std::min(x, 159 - x), std::min(y, 119 - y));
            p.Set(x, y, 250 - y, 230, 120 + x / 2, std::min(255, edge * 22));
        }
    return p;
}

bool Read(const char* path, std::vector<uint8_t>& rgb, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    width = image.width;
    height = image.height;
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return true;
    std::fprintf(stderr, "cannot decode %s\n", path);
    return false;
}

// `within`: the largest difference of a channel that still counts as equal.
int Compare(const char* shot, const char* golden, int within) {
    std::vector<uint8_t> a, b;
    png_uint_32 aw = 0, ah = 0, bw = 0, bh = 0;
    if (!Read(shot, a, aw, ah) || !Read(golden, b, bw, bh)) return 2;
    if (aw != bw || ah != bh) {
        std::fprintf(stderr, "%s is %ux%u, %s is %ux%u\n", shot, aw, ah, golden, bw, bh);
        return 1;
    }
    size_t differing = 0, first = a.size();
    for (size_t i = 0; i < a.size(); i += 3)
        if (std::abs(a[i] - b[i]) > within || std::abs(a[i + 1] - b[i + 1]) > within ||
            std::abs(a[i + 2] - b[i + 2]) > within) {
            if (first == a.size()) first = i;
            ++differing;
        }
    if (differing == 0) return 0;
    const size_t pixel = first / 3;
    std::fprintf(stderr, "%zu pixels differ; the first at %zu,%zu: %u %u %u, the golden picture has %u %u %u\n",
                 differing, pixel % aw, pixel / aw, a[first], a[first + 1], a[first + 2], b[first], b[first + 1],
                 b[first + 2]);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        const std::string dir = argv[2];
        bool ok = Write(Sky(), dir + "/sky.png") && Write(Tile(), dir + "/tile.png") && Write(Orb(), dir + "/orb.png") &&
                  Write(Rule(), dir + "/rule.png") && Write(GreyRule(), dir + "/greyrule.png") && Write(Photo(false), dir + "/photo.png") &&
                  Write(Photo(true), dir + "/photoa.png") && Write(Card(), dir + "/card.png");
        return ok ? 0 : 1;
    }
    // "--within-two" allows a channel to differ by two steps (pictures the GPU blends in
    // floating point, against the CPU's integer blends or another GL's rounding).
    int within = 0;
    if (argc >= 5 && std::strcmp(argv[argc - 1], "--within-two") == 0) {
        within = 2;
        --argc;
    }
    const bool neverUpdate = argc == 5 && std::strcmp(argv[4], "--never-update") == 0;
    if ((argc == 4 || neverUpdate) && std::strcmp(argv[1], "compare") == 0) {
        const char* update = std::getenv("KAVORI_UPDATE_GOLDEN");
        if (!neverUpdate && update != nullptr && std::strcmp(update, "1") == 0) {
            std::error_code ec;
            std::filesystem::copy_file(argv[2], argv[3], std::filesystem::copy_options::overwrite_existing, ec);
            std::printf("updated %s\n", argv[3]);
            return ec ? 1 : 0;
        }
        return Compare(argv[2], argv[3], within);
    }
    std::fprintf(stderr, "usage: layer_scene_images write DIR | compare SHOT.png GOLDEN.png [--never-update] [--within-two]\n");
    return 2;
}
