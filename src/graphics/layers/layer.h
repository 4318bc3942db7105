#pragma once
// The Layer record: the payload of every node of the layer tree. A plain layer holds an image;
// a group (a folder node) holds the buffer its children are composed into. Several nodes may
// share one record; it is freed with the last of them.

#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/codec/image_data.h"
#include "graphics/gpu/layer_textures.h"

struct ImageSet;
struct ObjectNode;

// Left, top, right, bottom, all inclusive.
struct LayerRect {
    int64_t mLeft = 0;
    int64_t mTop = 0;
    int64_t mRight = 0;
    int64_t mBottom = 0;
};

// Nothing composed since the last presentation.
inline constexpr LayerRect kEmptyPresentRect{999999999, 999999999, -999999999, -999999999};

// The engine keeps its three name members in 261-byte buffers; a longer text is refused.
inline constexpr size_t kLayerNameLimit = 260;

struct Layer {
    int32_t mDirtyCount = 0;  // dirty marks since the last presentation
    LayerRect mDirtyRect;     // the part of the own buffer to compose again
    uint8_t mDirty = 0;
    uint8_t mSizeChanged = 0;
    uint8_t mChanged = 0;
    uint8_t mDrawn = 0;
    LayerRect mPresentRect = kEmptyPresentRect;  // everything composed since the last presentation

    std::string mRuleName;  // path of the rule layer, relative to the layer directory
    int64_t mSharedCount = 1;
    int64_t mUserA = 0;
    int64_t mUserB = 0;
    int64_t mX = 0;  // the top-left pixel in the parent
    int64_t mY = 0;
    ImageData mImage;  // size, pixels, the alpha flag and the frames of the last GIF
    int16_t mAlpha = 256;
    int16_t mRuleLevel = 256;
    int16_t mRuleVague = 0;
    uint8_t mBlendMode = 0;
    uint8_t mVisible = 1;
    uint8_t mPendingVisible = 0;
    uint8_t mPendingVisibleSet = 0;
    int16_t mPendingAlpha = 0;
    uint8_t mPendingAlphaSet = 0;
    uint8_t mOption = 0;
    uint8_t mTextureKind = 0;  // 0 CPU image, 1 GPU texture image, 2 character model: not composed here
    LayerTextures mTextures;   // the GPU tiles of the image
    int64_t mXFine = 0;  // hundredths of a pixel
    int64_t mYFine = 0;
    int64_t mScaleX = 10000;  // hundredths of a percent
    int64_t mScaleY = 10000;
    int64_t mTransformP = 0;
    int64_t mTransformQ = 0;
    int64_t mModelR = 0;
    int64_t mModelS = 0;
    int64_t mModelT = 0;
    float mTransformU = 0.0f;
    float mTransformV = 0.0f;
    float mTransformW = 0.0f;
    int32_t mSaturation = 128;
    int32_t mTint = 0x808080;
    uint8_t mEffect = 0;
    std::string mSecondName;
    int16_t mEffectLevel = 0;
    std::string mFileName;  // the image file last loaded
    std::shared_ptr<ImageSet> mImageSet;  // the image set attached by IMAGESET_LOAD, or none
    // A character model: the library's player (null: none), its three scales, the model flag,
    // the motion and the timeline started last and the timeline's weight.
    void* mModelPlayer = nullptr;
    std::array<float, 3> mModelScales{1.0f, 1.0f, 1.0f};
    uint8_t mModelFlag = 1;
    std::string mModelMotion;
    std::string mModelTimeline;
    float mTimelineWeight = 0.0f;

    int32_t Width() const { return mImage.mWidth; }
    int32_t Height() const { return mImage.mHeight; }
    bool HasPixels() const { return mImage.mPixels && mImage.mWidth > 0 && mImage.mHeight > 0; }
};

// The node's layer record, or null when the node carries none.
Layer* LayerOf(const ObjectNode* node);
// Visits the layer of every node from `first` on along its siblings and of all their
// descendants, children before their parent.
void ForEachLayer(ObjectNode* first, void (*visit)(Layer&));

// A new record with the defaults attached to the node; null after 100010.
Layer* CreateLayerRecord(ObjectNode* node);
// Attaches an existing record to another node.
void ShareLayerRecord(ObjectNode* node, Layer* layer);

// Whether a text fits one of the 260-byte name members; a longer one is reported (100245,
// naming the text and the limit).
bool LayerNameFits(std::string_view text);

// The layer's rectangle in its parent; sums that leave the 64-bit range stop at its ends.
LayerRect RectInParent(const Layer& layer);
// The whole own buffer.
LayerRect WholeRect(const Layer& layer);
// Sums and products of positions wrap as the engine's 64-bit arithmetic does.
int64_t WrappingAdd(int64_t a, int64_t b);
int64_t WrappingMul(int64_t a, int64_t b);

// The payload kinds of the layer tree: the root's screen record and the groups made with the
// tree (W0), both of the game screen's size.
void InstallLayerPayloads();
