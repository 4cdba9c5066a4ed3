// The 3D sorting activity: the shuffle, the hide command and both managers' judgements.
#include <gtest/gtest.h>

#include <set>

#include "activities/manipulation/testing/SortingFixture.h"

using namespace aula;

namespace {

class SortingTest : public aula::testing::SortingFixture {
protected:
    // Must run before Build: the shuffle draws its random numbers when Build activates the
    // manager's object, so a later seed would have no effect on it. The scene pointer is fetched
    // again because NewScene replaces the scene it pointed to.
    void Fresh(uint32_t seed) {
        engine.NewScene("Sorting", 0);
        engine.log().Clear();
        scene = engine.scene();
        engine.random().Seed(seed);
    }
    // The hide command, its wait run out.
    void Hide() {
        manager->Ocultar2(0.5f);
        Seconds(0.6);
    }
    // A drop as the pieces make it: zone k (1-based) and the piece named `piece`.
    void Drop(int zone, const std::string& piece) {
        // Sets the same three fields as PieceGestures::OnPointerClick but does not judge; the test
        // calls FruitValidator itself.
        manager->_drop = zones[static_cast<size_t>(zone - 1)];
        manager->FruitActive = scene->FindPath("Canvas/Piezas/" + piece);
        Record(zones[static_cast<size_t>(zone - 1)])._Fruta = piece;
    }
};

TEST_F(SortingTest, OneOrTwoPlacesNeverChangeAndAreNeverRenamed) {
    for (int n : {1, 2}) {
        for (uint32_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE("n " + std::to_string(n) + ", seed " + std::to_string(seed));
            Fresh(seed);
            Build<Manager3D>(n);
            for (int k = 0; k < n; ++k) {
                // An exchanged target would have been renamed, so the old name shows that it was
                // left alone, not merely swapped back.
                EXPECT_EQ(fruits[static_cast<size_t>(k)]->name, "F" + std::to_string(k + 1));
                EXPECT_EQ(Record(fruits[static_cast<size_t>(k)]).Place, k + 1);
                EXPECT_TRUE(fruits[static_cast<size_t>(k)]->transform.position() == Vector3(2.0f * (k + 1), 0, 0));
            }
        }
    }
}

// Three places: place 1 and place 3 only ever exchange with place 2, so the fruit of place 3 never
// reaches place 1, and the four orders that leaves all come up.
TEST_F(SortingTest, ThreePlacesExchangeOnlyWithTheSecond) {
    std::set<std::vector<std::string>> seen;
    // One seed gives one order, so many are tried. The comparison at the end is exact: it fails on
    // a fifth order and also if one of the four never turns up.
    for (uint32_t seed = 0; seed < 64; ++seed) {
        SCOPED_TRACE(seed);
        Fresh(seed);
        Build<Manager3D>(3);
        std::vector<std::string> order = Order();
        // Exchanging places 1 and 2 first gives 2, 1, 3, and then places 2 and 3 gives 2, 3, 1.
        // Done the other way round, the steps could give 3, 1, 2 and bring Fruta3 to the front.
        EXPECT_NE(order[0], "Fruta3");
        seen.insert(order);
        for (size_t k = 0; k < 3; ++k) {
            Object* t = manager->_TargetsList[k].Get();
            EXPECT_EQ(Record(t).Place, static_cast<int>(k) + 1);
            EXPECT_TRUE(t->transform.position() == Vector3(2.0f * (k + 1), 0, 0)) << "entry k stands at place k + 1";
        }
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(seen, (std::set<V>{V{"Fruta1", "Fruta2", "Fruta3"}, V{"Fruta2", "Fruta1", "Fruta3"},
                                 V{"Fruta1", "Fruta3", "Fruta2"}, V{"Fruta2", "Fruta3", "Fruta1"}}));
}

TEST_F(SortingTest, TouchedTargetsAreNamedBox0AndTheirPlaceAlsoForTwoDigitPlaces) {
    std::set<std::string> names;
    for (uint32_t seed = 0; seed < 8; ++seed) {
        Fresh(seed);
        // Twelve places reach two digits, where the fixed prefix \"Box0\" gives \"Box010\" and not
        // \"Box10\".
        Build<Manager3D>(12);
        for (size_t k = 0; k < 12; ++k) {
            Object* t = manager->_TargetsList[k].Get();
            const std::string renamed = "Box0" + std::to_string(k + 1);
            // A target the shuffle did not touch still stands at its own place, so its old name
            // carries the number k + 1 as well.
            EXPECT_TRUE(t->name == renamed || t->name == "F" + std::to_string(k + 1)) << t->name;
            names.insert(t->name);
            // The drop zone records the fruit of its index.
            EXPECT_EQ(zones[k]->GetComponent<Drops>()->_Fruta.empty() || zones[k]->GetComponent<Drops>()->_Fruta == Record(t)._Fruta,
                      true);
        }
    }
    // The names are gathered over all eight seeds, because a single shuffle may leave any of these
    // places untouched.
    EXPECT_TRUE(names.count("Box03"));
    EXPECT_TRUE(names.count("Box010"));
    EXPECT_TRUE(names.count("Box012")) << "the last place moves in its own step";
}

TEST_F(SortingTest, HideShowsThePiecesAfterItsWaitAndSendsTheFruitsAwayRecordingTheirHomes) {
    // Two extra boxes and zones make the lists longer than the targets, to test the entries that
    // have no fruit.
    Build<Manager3D>(3, 2);
    Frames(1);
    EXPECT_TRUE(manager->_PlacePosition[2] == manager->_TargetsList[2]->transform.position());
    manager->Ocultar2(0.5f);
    // The two waits straddle the 0.5 s given to the command: still hidden at 0.4 s, shown by 0.6
    // s.
    Seconds(0.4);
    EXPECT_FALSE(piezas->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(piezas->activeSelf());
    for (size_t k = 0; k < 3; ++k) {
        Object* t = manager->_TargetsList[k].Get();
        EXPECT_TRUE(t->transform.position() == Manager3DBase::kLejos);
        EXPECT_TRUE(Record(t).PositionInitial3d == Vector3(2.0f * (k + 1), 0, 0));
        // Boxes and zones take their fruit by list index, so after the shuffle entry k must match
        // the target now at entry k, not the one built there.
        EXPECT_EQ(Record(boxes[k])._Fruta, Record(t)._Fruta);
        EXPECT_EQ(zones[k]->GetComponent<Drops>()->_Fruta, Record(t)._Fruta);
    }
    // Boxes and zones beyond the targets have no fruit to take.
    EXPECT_EQ(Record(boxes[3])._Fruta, "");
    EXPECT_EQ(zones[4]->GetComponent<Drops>()->_Fruta, "");
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
    // A second hide keeps the homes: the far-away point is never taken for one.
    Hide();
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(Record(manager->_TargetsList[k].Get()).PositionInitial3d == Vector3(2.0f * (k + 1), 0, 0));
}

TEST_F(SortingTest, Manager3DRightDropBringsTheFruitBackTurnsTheBoxGreenAndHidesZoneAndPiece) {
    auto* m = Build<Manager3D>(3);
    Frames(1);
    Hide();
    // The shuffle decides which fruit stands at place 2, so its name is read from the record and
    // not written out.
    const std::string fruta = Record(manager->_TargetsList[1].Get())._Fruta;
    Drop(2, fruta);
    Object* piece = manager->FruitActive.Get();
    // Everything up to the counters is checked without running a frame, so the sequence must do
    // this work as soon as it starts. The labels below are read only after a further frame.
    m->StartSequence("FruitValidator");
    EXPECT_TRUE(manager->_TargetsList[1]->transform.position() == Vector3(4, 0, 0));
    EXPECT_TRUE(BoxColour(boxes[1]) == Manager3DBase::kVerde);
    EXPECT_FALSE(zones[1]->activeSelf());
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(LastCue(), "1");
    EXPECT_TRUE(engine.log().Contains("es correcta"));
    EXPECT_EQ(m->aciertos, 1);
    EXPECT_EQ(m->intentos, 1);
    EXPECT_EQ(desempeño->aciertos, 0) << "Manager3D does not count into the performance record";
    Frames(1);
    EXPECT_EQ(intentosText->text, "1");
    EXPECT_EQ(aciertosText->text, "1");
}

TEST_F(SortingTest, Manager3DWrongDropShowsTheDraggedFruitStillInTheChosenBox) {
    auto* m = Build<Manager3D>(3);
    Frames(1);
    Hide();
    Object* dragged = manager->_TargetsList[0].Get();
    Object* spin = Record(dragged)._Rortate.Get();
    // A turn of 40 degrees is set first, so that finding no rotation afterwards proves the part
    // was straightened and not just never turned.
    spin->transform.SetEulerAngles({0, 40, 0});
    // The fruit of place 1 goes to zone 3, so the places differ whatever the shuffle did.
    Drop(3, Record(dragged)._Fruta);
    Object* piece = manager->FruitActive.Get();
    m->StartSequence("FruitValidator");
    EXPECT_TRUE(dragged->transform.position() == boxes[2]->transform.position());
    EXPECT_FALSE(spin->GetComponent<Rotate1>()->enabled());
    EXPECT_TRUE(spin->transform.rotation() == Quaternion());
    EXPECT_TRUE(BoxColour(boxes[2]) == Manager3DBase::kRojo);
    EXPECT_FALSE(zones[2]->activeSelf());
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(LastCue(), "2");
    EXPECT_TRUE(engine.log().Contains("No es correcto"));
    EXPECT_EQ(m->aciertos, 0);
    EXPECT_EQ(m->intentos, 1);
}

// A piece named like no fruit, and a zone standing for no place: the attempt counts, nothing else.
TEST_F(SortingTest, ADropMatchingNoFruitOrNoPlaceCountsTheAttemptOnly) {
    struct Case {
        const char* what;
        int place;
        std::string piece;
        size_t warnings;
    };
    // Places 0 and 4 lie just outside the valid 1 to 3 and each cost one warning, while an unknown
    // fruit name costs none.
    const Case cases[] = {{"no fruit of that name", 2, "Fruta9", 0}, {"place 0", 0, "Fruta1", 1}, {"place 4 of 3", 4, "Fruta1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(1);
        Build<Manager3D1>(3);
        Frames(1);
        Hide();
        Record(zones[1]).Place = c.place;
        // Drop is given a piece that exists, because FruitActive is read below and a piece called
        // Fruta9 could not be found. The name under test then overwrites the one in the zone's
        // record.
        Drop(2, "Fruta1");
        Record(zones[1])._Fruta = c.piece;
        Vector3 before = manager->FruitActive->transform.position();
        // Counted just before judging, so that warnings from the set-up are left out.
        size_t warnings = engine.log().Count(LogLevel::Warning);
        static_cast<Manager3D1*>(manager)->FruitValidator();
        EXPECT_EQ(manager->intentos, 1);
        EXPECT_EQ(manager->aciertos, 0);
        EXPECT_TRUE(zones[1]->activeSelf());
        EXPECT_TRUE(manager->FruitActive->transform.position() == before);
        EXPECT_EQ(LastCue(), "none");
        EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + c.warnings) << LastLog();
        for (Object* box : boxes) EXPECT_TRUE(BoxColour(box) == Color::White());
    }
}

TEST_F(SortingTest, Manager3D1LeavesThePieceOnTheZoneAndCountsRightDropsIntoDesepeño) {
    auto* m = Build<Manager3D1>(3);
    Frames(1);
    Hide();
    // Wrong: the box turns red, the piece lies on the zone, the fruit stays away.
    Object* away = manager->_TargetsList[0].Get();
    Drop(3, Record(away)._Fruta);
    Object* piece = manager->FruitActive.Get();
    // Called directly, where Manager3D has to start its FruitValidator as a sequence.
    m->FruitValidator();
    EXPECT_TRUE(BoxColour(boxes[2]) == Manager3DBase::kRojo);
    EXPECT_TRUE(piece->transform.position() == zones[2]->transform.position());
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_FALSE(zones[2]->activeSelf());
    EXPECT_TRUE(away->transform.position() == Manager3DBase::kLejos);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(desempeño->aciertos, 0);
    // Right.
    Object* second = manager->_TargetsList[1].Get();
    // Judged by the same manager without a reset, so the totals below cover both drops: two
    // attempts, one right.
    Drop(2, Record(second)._Fruta);
    piece = manager->FruitActive.Get();
    m->FruitValidator();
    EXPECT_TRUE(second->transform.position() == Vector3(4, 0, 0));
    EXPECT_TRUE(BoxColour(boxes[1]) == Manager3DBase::kVerde);
    EXPECT_TRUE(piece->transform.position() == zones[1]->transform.position());
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(desempeño->aciertos, 1);
    EXPECT_EQ(m->intentos, 2);
    EXPECT_EQ(m->aciertos, 1);
    Frames(1);
    // The label counts out of 14 although only three places were built; 1 / 14 is 7.14 per cent,
    // shown as 7.
    EXPECT_EQ(desempeño->DesepenoText->text, "1/14              7%");
}

}  // namespace
