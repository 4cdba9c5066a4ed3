/*
 * Sets the manager's count by hand and checks what the performance screen writes one frame later.
 */
#include "shell/Desempeno.h"

#include "activities/manipulation/testing/CubesFixture.h"

using namespace aula;

namespace {

class DesempenoTest : public aula::testing::CubesFixture {
protected:
    DesempenoTest() { Build(); }
};

TEST_F(DesempenoTest, ShowsTheManagersRightPairsOverNineTruncated) {
    // The labels are rewritten only while their screen is shown, so it is opened first.
    nav->GoToLayout(4);
    // The counts go down as well as up, which shows that the labels follow the manager's current
    // value and do not accumulate.
    const std::pair<int, const char*> cases[] = {{9, "100%"}, {5, "55%"}, {0, "0%"}, {1, "11%"}, {8, "88%"}};
    for (auto [aciertos, progreso] : cases) {
        game->aciertos = aciertos;
        Frames(1);
        EXPECT_EQ(desempeno->AciertosText->text, std::to_string(aciertos) + "/9");
        EXPECT_EQ(desempeno->ProgresoText->text, progreso);
        EXPECT_EQ(desempeno->aciertos, aciertos);
        EXPECT_EQ(desempeno->progreso, 0) << "the field is not updated";
    }
}

}  // namespace
