/*
 * Reverses the normals and the triangle winding together in Start, because changing one alone
 * would leave the lighting and the visible side in disagreement.
 */
#include "scene_fx/FlipNormals.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Render.h"

using namespace aula;

void FlipNormals::Start() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        engine().log().Warning("FlipNormals on '" + gameObject().Path() + "': the object has no mesh to flip");
        return;
    }
    // The object's own copy: two objects flipping one shared mesh would otherwise undo each other.
    Mesh& mesh = filter->mesh();
    std::vector<Vector3> normals = mesh.normals();
    for (Vector3& n : normals) n = -n;
    mesh.SetNormals(normals);
    for (int submesh = 0; submesh < mesh.subMeshCount(); ++submesh) {
        std::vector<int> triangles = mesh.GetTriangles(submesh);
        // Corners 0, 1, 2 become 1, 0, 2, which reverses the winding. Writing i + 2 on the left
        // avoids the unsigned wrap that size() - 2 would give on an empty list.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
        mesh.SetTriangles(triangles, submesh);
    }
}

AULA_TYPE(FlipNormals) {}
