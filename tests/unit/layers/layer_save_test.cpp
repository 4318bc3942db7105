// A layer in a save entry: the documented record round trip, damaged payloads, and SAVE_WRITE
// and SAVE_LOAD of a layer.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "commands/state.h"
#include "common/byte_reader.h"
#include "graphics/layers/layer_save.h"
#include "layer_fixture.h"
#include "script/object_tree.h"

namespace {

// In a 5 x 3 image the products reach only 160 and 120, so nothing wraps in a byte and every pixel
// differs. A swapped row, column or channel therefore shows up in a comparison.
uint32_t Pattern(int32_t x, int32_t y) {
    return Bgra(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 99, static_cast<uint8_t>(255 - x));
}

// A 5 x 3 layer with every stored member set to a value of its own.
void FillLayer(Layer& layer) {
    // The value needs more than 32 bits, so a record field that is too narrow would change it.
    layer.mX = -123456789012;
    layer.mY = 77;
    layer.mImage.mWidth = 5;
    layer.mImage.mHeight = 3;
    // ASSERT_TRUE can only be used in a function returning void, so the layer is filled through a
    // reference.
    ASSERT_TRUE(layer.mImage.mPixels.Resize(5, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            // Rows are packed without padding at four bytes a pixel; the last one, (4, 2), starts
            // at byte (2 * 5 + 4) * 4 = 56.
            uint32_t p = Pattern(x, y);
            std::memcpy(layer.mImage.mPixels.Bytes() + (y * 5 + x) * 4, &p, 4);
        }
    layer.mImage.mHasAlpha = 1;
    layer.mAlpha = 200;
    layer.mRuleLevel = 17;
    layer.mRuleVague = -5;
    layer.mEffectLevel = 256;
    layer.mBlendMode = 14;
    layer.mVisible = 0;
    layer.mPendingVisible = 1;
    layer.mPendingVisibleSet = 1;
    layer.mPendingAlpha = 33;
    layer.mPendingAlphaSet = 1;
    layer.mOption = 1;
    layer.mEffect = 250;
    layer.mSaturation = 3;
    layer.mTint = 0x123456;
    layer.mUserA = -1;
    layer.mUserB = 1LL << 40;
    layer.mXFine = -12345678901200;
    layer.mYFine = 7701;
    layer.mScaleX = 5;
    layer.mScaleY = 6;
    layer.mTransformP = 7;
    layer.mTransformQ = 8;
    layer.mModelR = 9;
    layer.mModelS = 10;
    layer.mModelT = 11;
    layer.mTransformU = 1200.0f;
    layer.mTransformV = -3.0f;
    layer.mTransformW = 0.5f;
    layer.mRuleName = "rules/wipe.1";
    // This is the longest name that fits: 260 bytes plus the terminating zero fill a field of 261
    // bytes.
    layer.mSecondName = std::string(260, 'n');
    layer.mFileName = "\x82\xa0.png";
}

TEST(LayerPayloadTest, RecordKeepsEveryMemberAtItsDocumentedPlace) {
    Layer layer;
    FillLayer(layer);
    std::vector<uint8_t> payload = LayerPayload(layer);
    // The payload is two length words, then the record, then the pixels: 8 + 1600 + 5 * 3 * 4 =
    // 1668 bytes.
    ASSERT_EQ(payload.size(), 8u + 1600u + 60u);
    uint32_t word = 0;
    ASSERT_TRUE(ReadLe32At(payload, 0, word));
    EXPECT_EQ(word, 1600u);
    ASSERT_TRUE(ReadLe32At(payload, 4, word));
    EXPECT_EQ(word, 60u);
    uint64_t x = 0;
    // From here on the offsets are written as 8 plus the place inside the record, the 8 being the
    // two length words.
    ASSERT_TRUE(ReadLe64At(payload, 8, x));
    EXPECT_EQ(static_cast<int64_t>(x), layer.mX);
    ASSERT_TRUE(ReadLe32At(payload, 8 + 16, word));
    EXPECT_EQ(word, 5u);
    EXPECT_EQ(payload[8 + 33], 14) << "the blend mode";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload.data() + 8 + 160)), "rules/wipe.1");
    // 682 is 160 + 2 * 261, which leaves room for two name fields of 261 bytes before this one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload.data() + 8 + 682)), "\x82\xa0.png");
    EXPECT_EQ(std::memcmp(payload.data() + 1608, layer.mImage.mPixels.Bytes(), 60), 0);

    Layer back;
    ASSERT_TRUE(ReadLayerPayload(payload, back));
    // Writing the restored layer again and comparing bytes covers the whole record and the pixels
    // in one check, without naming each member.
    EXPECT_EQ(LayerPayload(back), payload) << "every member read back";
    EXPECT_EQ(back.mSecondName, layer.mSecondName);
    EXPECT_FLOAT_EQ(back.mTransformW, 0.5f);
}

TEST(LayerPayloadTest, DamagedPayloadsAreRefused) {
    Layer layer;
    FillLayer(layer);
    const std::vector<uint8_t> good = LayerPayload(layer);
    struct Case {
        const char* mWhat;
        size_t mOffset;  // a 32-bit little-endian word written there
        uint32_t mValue;
    };
    // Each case changes one word of a valid payload, so the refusal has a single cause. A pixel
    // length of 56 contradicts 5 * 3 * 4 = 60, and so does a width of 4, which would need 48.
    // Opacity and tint are each one above their highest accepted value, 256 and 0x1000000.
    const Case cases[] = {
        {"first word", 0, 1601},
        {"pixel bytes", 4, 56},
        {"width", 8 + 16, 4},
        {"width above 8192", 8 + 16, 8193},
        {"negative height", 8 + 20, 0xFFFFFFFF},
        {"opacity", 8 + 24, 257},
        {"tint", 8 + 48, 0x1000001},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        StoreLe32(bad.data() + c.mOffset, c.mValue);
        Layer out;
        EXPECT_FALSE(ReadLayerPayload(bad, out)) << c.mWhat;
    }
    std::vector<uint8_t> unterminated = good;
    // All 261 bytes of the field are overwritten, including the last, where even the longest name
    // has its zero.
    std::memset(unterminated.data() + 8 + 160, 'x', 261);
    Layer out;
    EXPECT_FALSE(ReadLayerPayload(unterminated, out)) << "a name without its end inside its field";
    // The total size has to match the two length words exactly, so one byte too few and one too
    // many are both refused.
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_FALSE(ReadLayerPayload(shorter, out));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ReadLayerPayload(longer, out));
}

class LayerSaveTest : public LayerFixture {};

TEST_F(LayerSaveTest, LoadReplacesTheLayerWithTheSavedOne) {
    auto image = [this] { AddImage("p.bmp", 5, 3, Pattern, true); };
    // Between saving and loading, the script changes the image, position, blend mode and user
    // value. The old values found afterwards can therefore only come from the save entry.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"p.bmp\", X=12, BLEND=3, RULE=\"r\", USER_A=8\n"
                   "LAYER_SET PATH=\"top\", INDEX=9, FILE=\"\"\n"
                   "SAVE_WRITE DNO=3, LAYER=\"a\", LAYER_INDEX=1, FILE=\"shots\"\n"
                   "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=-4, BLEND=0, USER_A=0\n"
                   "SAVE_LOAD FILE=\"shots\", DNO=3, LAYER=\"a\", LAYER_INDEX=1",
                   image),
              std::vector<int32_t>{});
    ObjectNode* node = NodeAt("W0/a.1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mKey, 1);
    const Layer& layer = *LayerOf(node);
    EXPECT_EQ(layer.Width(), 5);
    // The last pixel is compared with its alpha, 255 - 4 = 251, so the alpha channel has to
    // survive the save as well.
    EXPECT_EQ(PixelOf(layer, 4, 2), Pattern(4, 2));
    EXPECT_EQ(layer.mImage.mHasAlpha, 1);
    EXPECT_EQ(layer.mX, 12);
    EXPECT_EQ(layer.mBlendMode, 3);
    EXPECT_EQ(layer.mRuleName, "r");
    EXPECT_EQ(layer.mUserA, 8);
    EXPECT_EQ(layer.mFileName, "p.bmp");
}

TEST_F(LayerSaveTest, DamagedEntryLeavesTheLayer) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=3"), std::vector<int32_t>{});
    ObjectNode* node = NodeAt("W0/a.1");
    Layer layer;
    FillLayer(layer);
    std::vector<uint8_t> payload = LayerPayload(layer);
    // Only the record length is wrong. The data is compressed properly below, so unpacking
    // succeeds and the refusal comes from reading the payload.
    StoreLe32(payload.data(), 1599);
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(payload.size())));
    // The length goes in as the capacity of the buffer and comes back as the compressed size, to
    // which the buffer is then cut. compressBound gives the worst case, so the output cannot run
    // out of room.
    uLongf length = packed.size();
    ASSERT_EQ(compress2(packed.data(), &length, payload.data(), static_cast<uLong>(payload.size()), 1), Z_OK);
    packed.resize(length);
    SaveSubject subject;
    subject.mLayer = node;
    subject.mLayerPath = "W0/a.1";
    const SaveEntryKind& kind = g_SaveEntryKinds[kSaveKindLayer];
    // The restore function is called directly through the table, because SAVE_WRITE would not
    // produce a damaged entry.
    EXPECT_EQ(kind.mRestore(packed, static_cast<uint32_t>(payload.size()), subject), -1);
    EXPECT_EQ(Reports(), std::vector<int32_t>{108110});
    EXPECT_EQ(NodeAt("W0/a.1"), node) << "the layer is left in place";
    EXPECT_EQ(LayerOf(node)->mX, 3);
    // Deflate expands by roughly 1032 to 1 at most. Under 2 KB of packed data cannot reach the
    // claimed 1 GB, so the size can be refused on that ground.
    EXPECT_EQ(kind.mRestore(packed, 1u << 30, subject), -1) << "more than the data can unpack to";
}

}  // namespace
