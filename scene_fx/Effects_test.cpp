// The mesh turned inside out, the echo trail and the catapult.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "scene_fx/Animation_ctp.h"
#include "scene_fx/EchoEffect.h"
#include "scene_fx/FlipNormals.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class EffectsTest : public aula::testing::ShellFixture {
protected:
    // Live copies of the echo template "Eco".
    int Copies() {
        int n = 0;
        for (Object* o : scene->AllObjects())
            if (o->name == "Eco(Clone)" && !o->Destroyed()) ++n;
        return n;
    }
    // Builds a spawner whose timer starts at 0, so its first Update already makes a copy. The
    // template is named plain "Eco", which keeps it out of the Copies count.
    EchoEffect* Trail(float every) {
        Object* eco = Make("Eco");
        eco->transform.SetPosition({0, -50, 0});
        Object* bola = Make("Bola");
        auto* echo = bola->AddComponent<EchoEffect>();
        echo->startTimeBtwSpawns = every;
        echo->echo = eco;
        return echo;
    }
};

// Two submeshes: a quad in the first, one triangle in the second; shared by two objects.
std::shared_ptr<Mesh> TwoPartMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "Domo";
    // Vertices 0 and 1 are used by both submeshes, so normals turned once per submesh would be
    // turned twice there and come back unflipped.
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}});
    m->SetSubMeshCount(2);
    m->SetTriangles({0, 2, 1, 2, 3, 1}, 0);
    m->SetTriangles({0, 1, 4}, 1);
    // Must follow the triangles, since the normals are worked out from them.
    m->RecalculateNormals();
    return m;
}

TEST_F(EffectsTest, FlipNormalsTurnsEachObjectsOwnCopyInsideOutSubmeshBySubmesh) {
    auto shared = TwoPartMesh();
    scene->assets().Add(shared);
    // Taken by value before any frame runs, so they still hold the original data if the shared
    // mesh is changed by mistake.
    const std::vector<Vector3> normals = shared->normals();
    const std::vector<int> first = shared->GetTriangles(0), second = shared->GetTriangles(1);
    std::vector<MeshFilter*> filters;
    for (const char* name : {"DomoA", "DomoB"}) {
        Object* o = Make(name);
        filters.push_back(o->AddComponent<MeshFilter>());
        filters.back()->sharedMesh = shared;
        o->AddComponent<FlipNormals>();
    }
    Frames(1);
    for (MeshFilter* f : filters) {
        SCOPED_TRACE(f->gameObject().name);
        ASSERT_NE(f->sharedMesh, shared) << "each object flips a copy of its own";
        const Mesh& own = *f->sharedMesh;
        // Swapping the first two indices of each triangle reverses its winding: 0,2,1 becomes
        // 2,0,1 and 2,3,1 becomes 3,2,1.
        EXPECT_EQ(own.GetTriangles(0), (std::vector<int>{2, 0, 1, 3, 2, 1}));
        EXPECT_EQ(own.GetTriangles(1), (std::vector<int>{1, 0, 4}));
        // Stops the test on a size mismatch, before the loop could index past the end.
        ASSERT_EQ(own.normals().size(), normals.size());
        for (size_t i = 0; i < normals.size(); ++i) EXPECT_TRUE(own.normals()[i] == -normals[i]) << i;
    }
    EXPECT_EQ(shared->GetTriangles(0), first) << "the shared asset stays as it was";
    EXPECT_EQ(shared->GetTriangles(1), second);
    EXPECT_TRUE(shared->normals()[0] == normals[0]);
    // The odd number matters: a flip on every frame would make four in all and bring the triangle
    // back to 0,1,4.
    Frames(3);
    EXPECT_EQ(filters[0]->sharedMesh->GetTriangles(1), (std::vector<int>{1, 0, 4})) << "once only";
}

TEST_F(EffectsTest, FlipNormalsWithoutAMeshSaysSo) {
    Make("Nada")->AddComponent<FlipNormals>();
    Frames(1);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_NE(LastLog().find("no mesh to flip"), std::string::npos) << LastLog();
}

// At 4 frames a second with copies every 0.25 s: a copy every other frame from the first, each
// gone 2.5 s (ten frames) after it appeared.
TEST_F(EffectsTest, EchoCopiesEveryOtherFrameAtFourFramesASecondAndEachLivesTwoAndAHalfSeconds) {
    Trail(0.25f);
    std::vector<int> counts;
    for (int frame = 1; frame <= 14; ++frame) {
        // 0.25 is exact in binary, so the timer goes from 0.25 to exactly 0 in one frame, with no
        // remainder to delay the next copy.
        engine.Step(0.25);
        counts.push_back(Copies());
    }
    // Copies at frames 1, 3, 5, ...; the first gone at frame 11 (2.5 s after 0.25 s).
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5}));
}

TEST_F(EffectsTest, EchoCopiesStandAtTheLocalPositionTakenAsWorldFacingForward) {
    Object* parent = Make("Rampa");
    parent->transform.SetPosition({10, 0, 0});
    EchoEffect* echo = Trail(1);
    // Passing false keeps the local values instead of the world ones. The spawner then stands at
    // (11, 2, 3) in the world, while its copy must appear at (1, 2, 3).
    echo->transform().SetParent(&parent->transform, false);
    echo->transform().SetLocalPosition({1, 2, 3});
    echo->transform().SetLocalEulerAngles({0, 90, 0});
    Frames(1);
    Object* copy = scene->Find("Eco(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->transform.position() == Vector3(1, 2, 3));
    EXPECT_TRUE(copy->transform.forward() == echo->transform().forward());
    // The spawning frame resets the timer without counting it down, so the full second is left.
    EXPECT_FLOAT_EQ(echo->timeBtwSpawns, 1);
}

TEST_F(EffectsTest, EchoMakesNothingAndHoldsItsCountWhileKinematicOrBelowMinusOne) {
    struct Case {
        const char* what;
        bool kinematic;
        float height;
        int copies;
    };
    const Case cases[] = {
        {"a kinematic body", true, 0, 0},
        {"below -1", false, -1.5f, 0},
        {"at -1 exactly", false, -1, 1},
        {"a body that is not kinematic", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene drops the copies of the case before; the fixture's scene pointer has to
        // follow, because Copies searches through it.
        engine.NewScene("Eco", 0);
        scene = engine.scene();
        EchoEffect* echo = Trail(0.25f);
        echo->gameObject().AddComponent<Rigidbody>()->isKinematic = c.kinematic;
        // Gravity would pull the body at exactly -1 below the limit, and that case expects a copy
        // because the comparison is strict.
        echo->gameObject().GetComponent<Rigidbody>()->useGravity = false;
        echo->transform().SetPosition({0, c.height, 0});
        // Two frames count 0.5 down to 0, the third makes a copy and the fourth counts down again:
        // one copy in four frames where spawning is allowed.
        echo->timeBtwSpawns = 0.5f;
        for (int i = 0; i < 4; ++i) engine.Step(0.25);
        EXPECT_EQ(Copies(), c.copies);
        if (c.copies == 0) EXPECT_FLOAT_EQ(echo->timeBtwSpawns, 0.5f) << "the count stands";
    }
}

// The timer is reset to 0, so no frame is spent counting down. Five frames last 1.25 s, less than
// a copy's 2.5 s, so all five are still there.
TEST_F(EffectsTest, EchoWithAZeroIntervalCopiesEveryFrame) {
    Trail(0);
    for (int i = 0; i < 5; ++i) engine.Step(0.25);
    EXPECT_EQ(Copies(), 5);
}

// Kept as it is: a template that carries its own EchoEffect makes copies that leave trails too.
TEST_F(EffectsTest, AnEchoTemplateWithItsOwnEchoEffectMultiplies) {
    Object* eco = Make("Eco");
    auto* inner = eco->AddComponent<EchoEffect>();
    inner->startTimeBtwSpawns = 0.25f;
    inner->echo = eco;
    eco->SetActive(false);  // the template itself makes none
    EchoEffect* echo = Trail(0.25f);
    // Replaces the plain template that Trail made with the one that has an EchoEffect of its own.
    echo->echo = eco;
    eco->transform.SetPosition({0, 0, 0});
    auto active = [&] {
        int n = 0;
        for (Object* o : scene->AllObjects())
            if (o->name.rfind("Eco(Clone)", 0) == 0 && !o->Destroyed()) ++n;
        return n;
    };
    for (int i = 0; i < 3; ++i) engine.Step(0.25);
    EXPECT_EQ(active(), 2) << "inactive template: inactive copies, which make none";
    eco->SetActive(true);
    for (int i = 0; i < 4; ++i) engine.Step(0.25);
    // The spawner alone would have made four copies by now, at frames 1, 3, 5 and 7, with none
    // expired after 1.75 s. More than four means the template or its copies spawned as well.
    EXPECT_GT(active(), 4) << "more than one copy a spawn";
}

TEST_F(EffectsTest, EchoWithoutATemplateSaysSoOnce) {
    Trail(0.25f)->echo.Reset();
    // Six frames bring three spawn attempts, at frames 1, 3 and 5, but one warning.
    for (int i = 0; i < 6; ++i) engine.Step(0.25);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
}

TEST_F(EffectsTest, AnimationPlayPlaysTheCatapultStateOfItsOwnAnimator) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Catapulta";
    controller->clips = {"Reposo", "Catapult"};
    scene->assets().Add(controller);
    Object* catapult = Make("Catapulta");
    auto* animator = catapult->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    auto* ctp = catapult->AddComponent<Animation_ctp>();
    // After one frame the animator is in the first clip of the list, so the change to "Catapult"
    // below can be put down to AnimationPlay.
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Reposo");
    ctp->AnimationPlay();
    EXPECT_EQ(animator->currentState(), "Catapult");
    EXPECT_EQ(*engine.trace().Last("anim"), "Catapulta/Catapult");

    auto* alone = Make("Sola")->AddComponent<Animation_ctp>();
    alone->AnimationPlay();
    EXPECT_NE(LastLog().find("no Animator"), std::string::npos) << LastLog();
}

}  // namespace
