/*
 * Checks the wheel's spin frame by frame: how long each phase lasts, when the rest is registered,
 * how far the wheel has turned and when its sound plays. Build makes a wheel with a starting vel,
 * and Spin runs frames and tells from each drop in vel which phase ran. Some tests also play the
 * activity's part by writing vel and the flags directly, to hold the wheel or start it again.
 */
#include "activities/choice/Behaviour_Ruleta.h"

#include "engine/physics/Collider.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class RouletteTest : public aula::testing::ShellFixture {
protected:
    Object* wheel = nullptr;
    Behaviour_Ruleta* ruleta = nullptr;
    AudioSource* sound = nullptr;

    void Build(float vel, bool loop = false) {
        wheel = Make("Ruleta");
        auto* rb = wheel->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        wheel->AddComponent<BoxCollider>();
        sound = wheel->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->loop = loop;
        sound->clip = Clip("giro", 1.5f);
        ruleta = wheel->AddComponent<Behaviour_Ruleta>();
        // Set before the first frame, since Start copies vel into _angularVel and the fast phase
        // turns at that fixed rate.
        ruleta->vel = vel;
    }

    struct Phases {
        int fast = 0, medium = 0, slow = 0;  // frames lowering vel by 10, 2.5 and 1
        int restFrame = 0;                   // the frame in which the rest was registered
        int rests = 0;                       // frames in which _stateRuleta went from clear to set
        bool sounded = false;
        float turned = 0;                    // degrees turned in all, by the rates the phases use
    };
    Phases Spin(int frames) {
        Phases p;
        for (int k = 1; k <= frames; ++k) {
            float before = ruleta->vel;
            bool wasAtRest = ruleta->_stateRuleta;
            Frames(1);
            float drop = before - ruleta->vel;
            // vel is read after the frame, already lowered, just as the two slower phases use it
            // for their turn; the fast phase uses the fixed _angularVel. The drops can be compared
            // exactly because the speeds here are multiples of 0.5, which a float holds without
            // rounding.
            if (drop == 10) p.fast++, p.turned += ruleta->_angularVel.y / 60;
            else if (drop == 2.5f) p.medium++, p.turned += ruleta->vel / 60;
            else if (drop == 1) p.slow++, p.turned += ruleta->vel / 60;
            if (sound->isPlaying()) p.sounded = true;
            if (!wasAtRest && ruleta->_stateRuleta) p.rests++, p.restFrame = k;
        }
        return p;
    }
};

TEST_F(RouletteTest, FromEightHundredSlowsInFramesAndComesToRestAtFrame227) {
    Build(800);
    Phases p = Spin(300);
    // Fast from 800 down to 290 takes 51 frames, medium from there to 97.5 takes 77, and slow to
    // -0.5 takes 98. That makes 226; the rest comes one frame later, because the frame that takes
    // vel below zero still runs the slow branch.
    EXPECT_EQ(p.fast, 51);
    EXPECT_EQ(p.medium, 77);
    EXPECT_EQ(p.slow, 98);
    EXPECT_EQ(p.restFrame, 227);
    EXPECT_EQ(p.rests, 1);
    EXPECT_TRUE(p.sounded);
    EXPECT_FALSE(sound->isPlaying()) << "the rest stops the sound";
    EXPECT_TRUE(ruleta->_stateGiro);
    EXPECT_FLOAT_EQ(ruleta->vel, -0.5f);
    EXPECT_EQ(ruleta->_angularVel, Vector3(0, 800, 0));
}

TEST_F(RouletteTest, TurnsAboutItsOwnVerticalAxisThroughTheRigidBody) {
    Build(800);
    wheel->transform.SetEulerAngles({-90, 0, 0});  // its own vertical faces the camera
    Phases p = Spin(300);
    // The turn stands on the right of the product, which makes it a turn about the wheel's tilted
    // axis; on the left it would be about the world's vertical.
    Quaternion expected = Quaternion::Euler({-90, 0, 0}) * Quaternion::Euler({0, p.turned, 0});
    EXPECT_LT(Quaternion::Angle(wheel->transform.rotation(), expected), 0.05f)
        << "every frame's turn is kept, also those of frames without a physics step";
    Quaternion still = wheel->transform.rotation();
    Frames(30);
    EXPECT_EQ(wheel->transform.rotation(), still) << "at rest it turns no more";
}

TEST_F(RouletteTest, PhaseBoundaries) {
    struct Case {
        float vel;
        float after;  // vel after one frame
        bool sound;
    };
    // Each limit belongs to the faster phase: 300 still loses 10 and sounds, and 100 still loses
    // 2.5.
    const Case cases[] = {{300, 290, true}, {299.5f, 297, false}, {100, 97.5f, false}, {99.5f, 98.5f, false},
                          {0.5f, -0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vel);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(c.vel);
        Frames(1);
        EXPECT_FLOAT_EQ(ruleta->vel, c.after);
        EXPECT_EQ(sound->isPlaying(), c.sound);
        EXPECT_FALSE(ruleta->_stateRuleta);
    }
}

TEST_F(RouletteTest, AShortSpinFrom120PlaysNoSoundAndRestsOnce) {
    Build(120);
    Phases p = Spin(200);
    EXPECT_EQ(p.fast, 0);
    EXPECT_EQ(p.medium, 9);
    EXPECT_EQ(p.slow, 98);
    EXPECT_EQ(p.restFrame, 108);
    EXPECT_EQ(p.rests, 1);
    EXPECT_FALSE(p.sounded);
}

TEST_F(RouletteTest, HeldAtRestItNeitherTurnsNorSoundsNorChangesItsFlags) {
    Build(0);
    ruleta->_stateGiro = true;
    // Lets Start fetch the body and the sound before the still rotation is taken.
    Frames(1);
    Quaternion still = wheel->transform.rotation();
    Phases p = Spin(60);
    EXPECT_EQ(p.rests, 0);
    EXPECT_FALSE(p.sounded);
    EXPECT_FALSE(ruleta->_stateRuleta);
    EXPECT_TRUE(ruleta->_stateGiro);
    EXPECT_EQ(wheel->transform.rotation(), still);
}

TEST_F(RouletteTest, TheHoldSilencesASpinItCutShort) {
    Build(800, /*loop=*/true);
    Frames(5);
    ASSERT_TRUE(sound->isPlaying());
    ruleta->vel = 0;  // the activity's hold, in the fast phase
    ruleta->_stateGiro = true;
    Frames(1);
    EXPECT_FALSE(sound->isPlaying()) << "a looping spin sound would otherwise play on for ever";
    EXPECT_FALSE(ruleta->_stateRuleta);
}

TEST_F(RouletteTest, ANewSpinAfterTheRestRestsAgain) {
    Build(400);
    // From 400 the rest falls in frame 187 (11 + 77 + 98 + 1), within these 200.
    Spin(200);
    ASSERT_TRUE(ruleta->_stateRuleta);
    ruleta->_stateRuleta = false;  // the activity took an answer
    ruleta->vel = 150;
    ruleta->_stateGiro = false;
    Phases p = Spin(200);
    EXPECT_EQ(p.rests, 1);
    EXPECT_EQ(p.fast, 0);
}

}  // namespace
