// Writes the seeds of fuzz_image_set into the folder given: a set of one colour frame, one of
// two frames with greyscale alpha data, and
// one without frames. The frames are made by the unit tests' set builder.
#include <cstdio>
#include <string>
#include <vector>

#include "image_set_builder.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    const auto gradient = [](int x, int y, int c) { return static_cast<uint8_t>(x * 40 + y * 20 + c * 60); };
    const std::vector<TestFrame> one = {{TestJpeg(5, 3, 3, gradient), {}}};
    const std::vector<TestFrame> two = {{TestJpeg(5, 3, 3, gradient), GreyJpeg(5, 3, 128)},
                                        {GreyJpeg(7, 2, 30), TestJpeg(7, 2, 1, gradient)}};
    const bool ok = Write(folder + "/one_frame.kis", ImageSetFile(one, {0, {1, 2, 3}})) &&
                    Write(folder + "/two_frames_alpha.kis", ImageSetFile(two, {1, {-1, 0, 65536}})) &&
                    Write(folder + "/no_frames.kis", ImageSetFile({}, {1, {}}));
    return ok ? 0 : 1;
}
