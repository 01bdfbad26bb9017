#pragma once

// Rewrites a graphic's vertices after the graphic has built them (tints,
// gradients, shadows). The graphic calls every enabled modifier on its
// object in component order on each mesh rebuild. Main thread only.

namespace Platform {

class VertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

} // namespace Platform
