/*
 * Runs the health bar alone, setting its two numbers by hand and reading the image's fill one
 * frame later.
 */
#include "scene_fx/HealthBarScript.h"

#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class HealthBarTest : public aula::testing::ShellFixture {};

TEST_F(HealthBarTest, TheFillIsHealthOverTheMaximumEveryFrameClampedAndEmptyWithoutAMaximum) {
    struct Case {
        float health, maxHealth, fill;
    };
    // 150 of 100 would be 1.5 and is held at 1, while -20 of 100 is held at 0; the last two rows
    // have no usable maximum.
    const Case cases[] = {{50, 100, 0.5f}, {100, 100, 1}, {0, 100, 0},  {-20, 100, 0},
                          {150, 100, 1},   {3, 0, 0},     {3, -5, 0}};
    Object* bar = Make("Vida");
    auto* image = bar->AddComponent<Image>();
    auto* script = bar->AddComponent<HealthBarScript>();
    // Start must run first, as it sets healhBar.
    Frames(1);
    EXPECT_EQ(script->healhBar.Get(), image) << "its own image, taken before the first frame";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.maxHealth));
        script->health = c.health;
        script->maxHealth = c.maxHealth;
        Frames(1);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
    }
}

}  // namespace
