#pragma once
// One model being played: its variables (the model's parameters, which may glide to a new
// value), the motion started last, the weighted timelines, and what the engine set for it.
// Pure state and arithmetic; the drawing is the bridge's.

#include <cstdint>
#include <string>
#include <vector>

#include "model_format.h"

namespace ksemote {

struct Timeline {
    size_t mMotion = 0;
    float mTime = 0;
    float mWeight = 0, mTargetWeight = 0, mWeightStep = 0;
    bool mStopping = false;
};

// Where a part is drawn: its corners on the target (top left, top right, bottom left, bottom
// right) and its opacity.
struct PartPlacement {
    float mX[4] = {}, mY[4] = {};
    float mOpacity = 1;
};

struct Player {
    Model mModel;
    std::vector<float> mValues;   // each variable now
    std::vector<float> mTargets;  // where it glides to
    std::vector<float> mSteps;    // per frame
    int64_t mMotion = -1;         // the motion playing, -1 none
    float mMotionTime = 0;
    std::vector<Timeline> mTimelines;
    bool mVisible = true;         // the model flag
    bool mFrozen = false;         // switch 212
    float mScales[3] = {1, 1, 1};
    float mTransform[5] = {0, 1, 1, 1, 1};
    bool mChanged = true;
    std::vector<uint32_t> mTextures;  // one per part; empty while the device is away

    explicit Player(Model model);

    int64_t FindMotion(const std::string& name) const;
    int64_t FindVariable(const std::string& name) const;
    void StartMotion(const std::string& name);
    void StopMotion(const std::string& name);
    bool MotionPlaying(const std::string& name) const;  // empty: any
    void PrepareTimeline(const std::string& name);
    void BlendTimeline(const std::string& name, float weight, float frames);
    void StopTimeline(const std::string& name, float frames);
    bool TimelinePlaying(const std::string& name) const;
    void SetVariable(const std::string& name, float value, float frames);
    float Variable(const std::string& name) const;
    void ResetVariables();
    void Advance(float frames);

    // The variables as drawn: motions and timelines over the values.
    std::vector<float> EffectiveValues() const;
    // The part on a target of width x height with the model's centre moved by (r, s) pixels
    // from the target's centre and zoomed by t percent more than 100.
    PartPlacement Place(size_t part, const std::vector<float>& values, float width, float height, float r, float s,
                        float t) const;
};

// The motion's value of the parameter at the time (linear between keys; NaN when the motion
// has no key for it).
float MotionValue(const Motion& motion, uint8_t parameter, float time);

}  // namespace ksemote
