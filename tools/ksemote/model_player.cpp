/*
 * Keeps the playing state of one model and works out where its parts are drawn. Calls that start
 * motions, blend timelines or set variables record state and targets; Advance then moves glides,
 * clocks and weights on by a number of frames. EffectiveValues layers the motion and then the
 * timelines over the variables without altering them, and Place turns such values into corners and
 * opacity. One index serves mParameters, mValues, mTargets and mSteps, so their lengths must
 * agree.
 */
#include "model_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ksemote {

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

float Clamp(const Parameter& p, float value) { return std::clamp(value, p.mMin, p.mMax); }

}  // namespace

// Scans the keys once, so they need no sorting. Keys of 10 at frame 0 and 30 at frame 20 give f =
// 0.25 and a value of 15 at time 5. Outside the keyed span the nearest key's value holds.
float MotionValue(const Motion& motion, uint8_t parameter, float time) {
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : motion.mKeys) {
        if (key.mParameter != parameter) continue;
        // Of several keys on one frame, the last listed wins here and the first listed wins for
        // `after`. Values thus run up to the first and jump to the last on reaching the frame.
        if (key.mFrame <= time && (before == nullptr || key.mFrame >= before->mFrame)) before = &key;
        if (key.mFrame >= time && (after == nullptr || key.mFrame < after->mFrame)) after = &key;
    }
    if (before == nullptr && after == nullptr) return kNoValue;
    if (before == nullptr) return after->mValue;
    if (after == nullptr || after->mFrame <= before->mFrame) return before->mValue;
    const float f = (time - before->mFrame) / (after->mFrame - before->mFrame);
    return before->mValue + (after->mValue - before->mValue) * f;
}

Player::Player(Model model) : mModel(std::move(model)) { ResetVariables(); }

int64_t Player::FindMotion(const std::string& name) const {
    for (size_t i = 0; i < mModel.mMotions.size(); ++i)
        if (mModel.mMotions[i].mName == name) return static_cast<int64_t>(i);
    return -1;
}

int64_t Player::FindVariable(const std::string& name) const {
    for (size_t i = 0; i < mModel.mParameters.size(); ++i)
        if (mModel.mParameters[i].mName == name) return static_cast<int64_t>(i);
    return -1;
}

void Player::ResetVariables() {
    mValues.clear();
    for (const Parameter& p : mModel.mParameters) mValues.push_back(p.mDefault);
    mTargets = mValues;
    mSteps.assign(mValues.size(), 0.0f);
    mChanged = true;
}

// An unknown name gives -1 and so ends the current motion; naming the playing one restarts it at
// 0.
void Player::StartMotion(const std::string& name) {
    mMotion = FindMotion(name);
    mMotionTime = 0;
    mChanged = true;
}

void Player::StopMotion(const std::string& name) {
    if (mMotion >= 0 && mModel.mMotions[static_cast<size_t>(mMotion)].mName == name) {
        mMotion = -1;
        mChanged = true;
    }
}

bool Player::MotionPlaying(const std::string& name) const {
    if (mMotion < 0) return false;
    return name.empty() || mModel.mMotions[static_cast<size_t>(mMotion)].mName == name;
}

// A new timeline has weight 0 and adds nothing until BlendTimeline raises it.
void Player::PrepareTimeline(const std::string& name) {
    const int64_t motion = FindMotion(name);
    if (motion < 0) return;
    for (Timeline& t : mTimelines)
        if (t.mMotion == static_cast<size_t>(motion)) return;
    Timeline t;
    t.mMotion = static_cast<size_t>(motion);
    mTimelines.push_back(t);
}

void Player::BlendTimeline(const std::string& name, float weight, float frames) {
    for (Timeline& t : mTimelines) {
        if (mModel.mMotions[t.mMotion].mName != name) continue;
        // A new blend revives a timeline that was fading out for removal.
        t.mStopping = false;
        t.mTargetWeight = std::clamp(weight, 0.0f, 1.0f);
        if (frames <= 0) t.mWeight = t.mTargetWeight;
        t.mWeightStep = frames > 0 ? (t.mTargetWeight - t.mWeight) / frames : 0.0f;
        mChanged = true;
    }
}

void Player::StopTimeline(const std::string& name, float frames) {
    for (Timeline& t : mTimelines)
        if (mModel.mMotions[t.mMotion].mName == name) {
            BlendTimeline(name, 0.0f, frames);
            // Must follow BlendTimeline, which clears the flag.
            t.mStopping = true;
        }
    // With no fade time, or a weight already at 0, the timeline goes now; otherwise Advance
    // removes it when the fade ends.
    std::erase_if(mTimelines, [](const Timeline& t) { return t.mStopping && t.mWeight <= 0.0f; });
}

// A timeline fading out for removal counts as stopped though it still affects the drawing; a
// prepared one of weight 0 counts as playing.
bool Player::TimelinePlaying(const std::string& name) const {
    for (const Timeline& t : mTimelines)
        if (mModel.mMotions[t.mMotion].mName == name && !t.mStopping) return true;
    return false;
}

void Player::SetVariable(const std::string& name, float value, float frames) {
    const int64_t index = FindVariable(name);
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Clamped before the step is worked out, so the glide covers only the reachable distance: 0 to
    // 10 over 5 frames gives 2 per frame.
    mTargets[i] = Clamp(mModel.mParameters[i], value);
    if (frames <= 0) mValues[i] = mTargets[i];
    mSteps[i] = frames > 0 ? (mTargets[i] - mValues[i]) / frames : 0.0f;
    mChanged = true;
}

// Returns the glide's goal, not the value reached so far, and 0 for an unknown name.
float Player::Variable(const std::string& name) const {
    const int64_t index = FindVariable(name);
    return index < 0 ? 0.0f : mTargets[static_cast<size_t>(index)];
}

void Player::Advance(float frames) {
    if (mFrozen || frames <= 0) return;
    for (size_t i = 0; i < mValues.size(); ++i) {
        if (mValues[i] == mTargets[i]) continue;
        const float next = mValues[i] + mSteps[i] * frames;
        // The step's sign tells which side lies past the target. Landing exactly on it matters,
        // since the equality test above ends the glide: 9 plus 2 with target 10 becomes 10.
        mValues[i] = (mSteps[i] > 0 ? next >= mTargets[i] : next <= mTargets[i]) ? mTargets[i] : next;
        mChanged = true;
    }
    if (mMotion >= 0) {
        const Motion& motion = mModel.mMotions[static_cast<size_t>(mMotion)];
        mMotionTime += frames;
        // The frame at mLength itself still shows. A loop of length 30 goes from 29 by 2 frames to
        // 1; a motion that does not loop ends, and the variables' own values show again.
        if (mMotionTime > motion.mLength) {
            if (motion.mLoop && motion.mLength > 0) mMotionTime = std::fmod(mMotionTime, motion.mLength);
            else mMotion = -1;
        }
        mChanged = true;
    }
    for (Timeline& t : mTimelines) {
        const Motion& motion = mModel.mMotions[t.mMotion];
        t.mTime += frames;
        // Timelines wrap whatever mLoop says, and already on reaching mLength.
        if (motion.mLength > 0) t.mTime = std::fmod(t.mTime, motion.mLength);
        if (t.mWeight != t.mTargetWeight) {
            const float next = t.mWeight + t.mWeightStep * frames;
            t.mWeight = (t.mWeightStep > 0 ? next >= t.mTargetWeight : next <= t.mTargetWeight) ? t.mTargetWeight : next;
        }
        mChanged = true;
    }
    std::erase_if(mTimelines, [](const Timeline& t) { return t.mStopping && t.mWeight <= 0.0f; });
}

std::vector<float> Player::EffectiveValues() const {
    std::vector<float> values = mValues;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto parameter = static_cast<uint8_t>(i);
        if (mMotion >= 0) {
            const float v = MotionValue(mModel.mMotions[static_cast<size_t>(mMotion)], parameter, mMotionTime);
            if (!std::isnan(v)) values[i] = v;
        }
        for (const Timeline& t : mTimelines) {
            const float v = MotionValue(mModel.mMotions[t.mMotion], parameter, t.mTime);
            // Moves the value toward the timeline's by its weight, so list order counts: 10 with a
            // 20 at weight 0.5 gives 15, then a 0 at 0.5 gives 7.5.
            if (!std::isnan(v)) values[i] += (v - values[i]) * t.mWeight;
        }
        values[i] = Clamp(mModel.mParameters[i], values[i]);
    }
    return values;
}

PartPlacement Player::Place(size_t index, const std::vector<float>& values, float width, float height, float r, float s,
                            float t) const {
    const Part& part = mModel.mParts[index];
    // Slots 0 and 1 shift the part, 2 turns it in degrees, and 3 is its opacity, which starts at
    // 1.
    float property[kPropertyCount] = {0, 0, 0, 1};
    // Bindings act on the distance from the default and add up: factor 0.5, default 10 and value
    // 30 add 10.
    for (const Binding& b : part.mBindings)
        property[static_cast<size_t>(b.mProperty)] += b.mFactor * (values[b.mParameter] - mModel.mParameters[b.mParameter].mDefault);
    PartPlacement placement;
    placement.mOpacity = std::clamp(property[3], 0.0f, 1.0f) * std::clamp(mScales[0], 0.0f, 1.0f);
    const float zoom = 1.0f + t / 100.0f;
    const float centreX = width / 2.0f + r, centreY = height / 2.0f + s;
    const float partTurn = property[2] * std::numbers::pi_v<float> / 180.0f;
    const float modelTurn = mTransform[0] * std::numbers::pi_v<float> / 180.0f;
    const float left = static_cast<float>(part.mX) + property[0], top = static_cast<float>(part.mY) + property[1];
    const float midX = left + static_cast<float>(part.mWidth) / 2.0f, midY = top + static_cast<float>(part.mHeight) / 2.0f;
    const float cornersX[4] = {left, left + part.mWidth, left, left + part.mWidth};
    const float cornersY[4] = {top, top, top + part.mHeight, top + part.mHeight};
    for (int i = 0; i < 4; ++i) {
        // The part turns about its own centre, the model about the canvas centre.
        const float dx = cornersX[i] - midX, dy = cornersY[i] - midY;
        const float px = midX + dx * std::cos(partTurn) - dy * std::sin(partTurn);
        const float py = midY + dx * std::sin(partTurn) + dy * std::cos(partTurn);
        // Scaling comes after the part's turn and before the model's, so it follows the model's
        // own axes and also spreads parts away from its centre.
        const float sx = px * mTransform[1] * zoom, sy = py * mTransform[2] * zoom;
        placement.mX[i] = centreX + sx * std::cos(modelTurn) - sy * std::sin(modelTurn);
        placement.mY[i] = centreY + sx * std::sin(modelTurn) + sy * std::cos(modelTurn);
    }
    return placement;
}

}  // namespace ksemote
