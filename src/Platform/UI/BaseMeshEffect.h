#pragma once

// The base of mesh effects: a component that modifies the mesh of the
// graphic on its own object and asks that graphic to rebuild whenever the
// effect is enabled, disabled or changed. A disabled effect is skipped by
// the graphic. Main thread only.

#include "Platform/Graphics/IMeshModifier.h"
#include "Platform/Scene/Component.h"

namespace Platform {

class Graphic;

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object, null when there is none.
    Graphic* GetGraphic() const;

protected:
    BaseMeshEffect() = default;

    // Marks the graphic's vertices dirty; throws NullReferenceException when
    // the object has no graphic.
    void SetGraphicDirty() const;

    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }
};

} // namespace Platform
