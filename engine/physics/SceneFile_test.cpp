/*
 * Loads a small scene from JSON text held in the test and checks that the physics and camera
 * components come out as written. The text goes through a scene provider into the engine, which
 * loads scene 0; the test then reads fields back from the live components. After that it runs the
 * engine, so the ball must land on the mesh floor and be found by a ray from the camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneLoader.h"

using namespace aula;
using namespace aula::testing;

// The physics and camera components as a scene file writes them.
TEST(PhysicsSceneFile, ComponentsLoadAndRun) {
    const std::string text = R"({"aula": 1, "name": "Caida",
      "settings": {"gravity": [0, -20, 0]},
      "assets": {"meshes": [{"name": "Rampa", "primitive": "cube"}]},
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.25, -10],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "pixelSize": [800, 600]}}]},
        {"name": "Suelo", "position": [0, -0.5, 0], "scale": [20, 1, 20],
         "components": [{"type": "MeshCollider", "fields": {"sharedMesh": {"asset": "Rampa"}}}]},
        {"name": "Bola", "position": [0, 4, 0],
         "components": [{"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.25, 0]}},
                        {"type": "Rigidbody", "fields": {"mass": 3, "angularDrag": 1, "freezeRotationX": true}}]},
        {"name": "Zona", "position": [5, 0, 0],
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 3]}},
                        {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1, "direction": 2}},
                        {"type": "WheelCollider", "fields": {"radius": 0.3, "motorTorque": 5, "steerAngle": 10}}]}
      ]})";
    Engine e(Registry::Builtin());
    // The lambda keeps its own copy of the text. A failed parse passes its message out through
    // error and returns the empty result.
    e.scenes().SetProvider(
        [text](Engine& engine, int n, std::string& error) {
            FileError fe;
            auto s = LoadSceneText(engine, text, "caida.json", n, fe);
            if (!s) error = fe.Message();
            return s;
        },
        1);
    // An assert, since everything below dereferences the loaded scene; the log may be empty, so
    // that is checked before back().
    ASSERT_TRUE(e.LoadNow(0)) << (e.log().Lines().empty() ? "" : e.log().Lines().back().text);
    Scene& s = *e.scene();
    PhysicsWorld& physics = s.System<PhysicsWorld>();
    EXPECT_EQ(physics.gravity(), Vector3(0, -20, 0));
    Camera* cam = Camera::main(s);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->pixelSize, Vector2(800, 600));
    auto* rb = s.FindPath("Bola")->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 3);
    EXPECT_TRUE(rb->freezeRotationX);
    auto* wheel = s.FindPath("Zona")->GetComponent<WheelCollider>();
    EXPECT_EQ(wheel->steerAngle, 10);
    EXPECT_TRUE(s.FindPath("Zona")->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(s.FindPath("Zona")->GetComponent<CapsuleCollider>()->direction, 2);

    // Falling 4 units at 20 per second squared takes about 0.63 seconds, so the run must outlast
    // that for the ball to rest.
    e.Run(2);
    // On the (scaled cube) mesh floor, its centre 0.25 above its origin.
    EXPECT_NEAR(rb->position().y, 0.0f, 0.02f);
    // Pixel (400, 300) is the middle of the 800 by 600 view, and the camera's height of 0.25
    // matches the centre of the resting ball.
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(cam->ScreenPointToRay({400, 300}), hit));
    EXPECT_EQ(hit.gameObject->name, "Bola");
    // The wheel has no rigid body: it only says so.
    EXPECT_FALSE(wheel->isGrounded());
}
