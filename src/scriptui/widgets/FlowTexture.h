#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace kw {

class Material;

// Sweeps a band of light across the LazyTexture of its object, every few seconds. The sweep moves a fixed step with
// each render, so it stands still while the widget is not drawn.
class FlowTexture : public Component {
    KW_TYPE(FlowTexture, Component);

public:
    // Gives the flow material the widget's present texture.
    void RetryTexture();

protected:
    void OnCreate() override;

private:
    void UpdateMaterial(Material& material);
    void PlayOnceAgain();

    float mUvStart = 0;
    float mUvSpeed = 0.008f;
    float mUvXMax = 0.5f;
    float mTimeInteval = 3;

    std::shared_ptr<Material> mCurMaterial;
    float mUvAdd = 0;
    bool mIsPlaying = false;
};

}  // namespace kw
