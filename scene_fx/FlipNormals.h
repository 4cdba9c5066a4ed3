#pragma once
// Turns the mesh of its own object inside out once, before its first frame: every normal
// reversed, and in every submesh each triangle's first two corners exchanged, so the mesh is seen
// and lit from inside. It works on the object's own copy of the mesh (MeshFilter::mesh), so other
// objects that share the asset keep theirs as they were.
#include "engine/core/Object.h"

class FlipNormals : public aula::Behaviour {
public:
    void Start() override;
};
