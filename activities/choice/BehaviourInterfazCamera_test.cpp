/*
 * Drives the photo activity in a room built in code: tests raise the camera, turn it on a frame,
 * press the shutter and read back materials, counters, album, cues and log lines. The fixture's
 * constructor builds the room and runs one frame, so the behaviour has started before a test body
 * begins. Focus is refreshed frame by frame, so a new aim or zoom shows in stateHit and index only
 * after a frame has passed; the aiming helpers run that frame themselves. Timed steps are checked
 * shortly before and shortly after they fall due.
 */
#include "activities/choice/BehaviourInterfazCamera.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/packages/MovementController.h"
#include "engine/physics/Collider.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// A room seen from the origin: frames "Cuadro" 8 units round it (one category each, as given), the
// photo camera at the origin, the character with its camera state machine, both interfaces,
// the album and the counters.
class PhotoTest : public aula::testing::ShellFixture {
protected:
    BehaviourInterfazCamera* foto = nullptr;
    Object* eye = nullptr;
    Object* player = nullptr;
    Object* canvasCamera = nullptr;
    Object* canvasJoystick = nullptr;
    Object* advertencia = nullptr;
    Object* panel = nullptr;
    Slider* zoom = nullptr;
    TouchPad* padGirl = nullptr;
    TouchPad* padCamera = nullptr;
    // Keeps all the frames in the order they were built, while foto->_cuadros loses an entry with
    // each graded photo. After the first photo the same number can mean different frames in the
    // two lists.
    std::vector<Object*> cuadros;
    std::vector<Object*> album;

    // Two frames share Dormir so that a test can tell a frame picked by the object the ray hit
    // from one picked by category alone. Entries 2, 8 and 9 are graded as distractors, entries 0,
    // 1 and 3 to 6 as right photos.
    PhotoTest() { Build({"Dormir", "Dormir", "Pelota", "Reir", "Comer", "Cantar", "Correr", "Leer", "Casa", "Arbol"}); }

    std::shared_ptr<Material> Mat(const std::string& name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        scene->assets().Add(m);
        return m;
    }

    void Build(const std::vector<std::string>& categorias) {
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);

        eye = Make("CamaraFoto");
        auto* camera = eye->AddComponent<Camera>();
        player = Make("Nina");
        player->AddComponent<MovementController>();
        // The order of the children matters: tests reach the animated body as child 0 and Camarita
        // as child 1 of the player, so a new child has to be added after these two.
        Object* body = Make("Cuerpo", player);
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Camara";
        controller->clips = {"Quieta", "SeleccionarCamera", "QuitarCamera"};
        scene->assets().Add(controller);
        body->AddComponent<Animator>()->runtimeAnimatorController = controller;
        Make("Camarita", player);

        canvasCamera = Make("CanvasCamara", canvas);
        canvasCamera->SetActive(false);
        canvasJoystick = Make("CanvasJoystick", canvas);
        zoom = Make("Zoom", canvas)->AddComponent<Slider>();
        // Over this range the reach runs from 27 units (30 - 10 / 3 = 26.67, rounded) down to 10
        // (30 - 60 / 3).
        zoom->minValue = 10;
        zoom->maxValue = 60;
        zoom->SetValueWithoutNotify(60);
        padGirl = Make("PadNina", canvasJoystick)->AddComponent<TouchPad>();
        padCamera = Make("PadCamara", canvasCamera)->AddComponent<TouchPad>();
        advertencia = Make("Advertencia", canvas);
        advertencia->SetActive(false);
        panel = Make("Desempeno", canvas);
        panel->SetActive(false);

        Object* juego = Make("Juego", canvas);
        juego->AddComponent<AudioSource>()->playOnAwake = false;
        foto = juego->AddComponent<BehaviourInterfazCamera>();
        foto->_controlAudio = audio;
        foto->_camera = camera;
        foto->_zoom = zoom;
        foto->_canvasCamera = canvasCamera;
        foto->_canvasJoystick = canvasJoystick;
        foto->_player = player;
        foto->_joystickGirl = padGirl;
        foto->_joystickCamera = padCamera;
        foto->_Desempeño = panel;
        foto->_advertencia = advertencia;
        foto->textIntentos = Make("Intentos", canvas)->AddComponent<Text>();
        foto->textAciertos = Make("Aciertos", canvas)->AddComponent<Text>();
        foto->textDesempeño = Make("Linea", canvas)->AddComponent<Text>();
        // Sounds are chosen by position, so the order is part of the set-up. At 0.3 s a clip is
        // still playing when a test changes the zoom twice without a frame between.
        for (const char* s : {"disparo", "zoom", "camara"}) foto->_sonidos.push_back(Clip(s, 0.3f));

        for (size_t k = 0; k < categorias.size(); ++k) {
            Object* c = Make("Cuadro");
            // Steps of 0.6 radians put neighbouring centres about 4.7 units apart (2 * 8 * sin
            // 0.3), so spheres of radius 1 never overlap and a ray aimed at one centre meets that
            // frame alone. Ten frames end at 5.4 radians, short of a full turn, and 8 units lies
            // within the starting reach of 10.
            float angle = 0.6f * static_cast<float>(k);  // radians: round the camera, 8 units away
            c->transform.SetPosition({8 * std::sin(angle), 0, 8 * std::cos(angle)});
            c->AddComponent<SphereCollider>()->radius = 1;
            // A suffix after a space (as the rendering layer appends) is not part of the category.
            c->AddComponent<MeshRenderer>()->SetMaterial(Mat(categorias[k] + (k == 1 ? " (Instance)" : "")));
            cuadros.push_back(c);
            foto->_cuadros.push_back(c);
            // The default look is whatever the renderer carries now, so frame 1 goes back to
            // "Dormir (Instance)", suffix included. The lists filled here run parallel to _cuadros
            // and must get one entry per frame.
            foto->_MATdefault.push_back(c->GetComponent<Renderer>()->sharedMaterial());
            foto->_MATSeleccion.push_back(Mat(categorias[k] + "_Seleccion"));
            foto->_MATRespuesta.push_back(Mat("Respuesta_" + categorias[k]));
        }
        // Only three categories have a thumbnail, and a thumbnail is found by its object's name.
        // Album entries 0, 1 and 2 are Dormir, Reir and Pelota, the last one a distractor.
        for (const char* s : {"Dormir", "Reir", "Pelota"}) {
            album.push_back(Make(s, canvas));
            album.back()->SetActive(false);
            foto->_photos.push_back(album.back());
        }
        // Lets Start run with the lists already filled; it reads the categories from the
        // materials, so frames added to the lists later would have no entry in _nameMAT.
        Frames(1);
    }

    // Waits 0.05 s beyond the 3 s change of mode, so stateCamera is true and focusing has begun on
    // return.
    void RaiseCamera() {
        foto->SetJoystickCamera();
        Seconds(3.05);
    }
    void Aim(Object* target) {
        eye->transform.LookAt(target->transform.position());
        Frames(1);
    }
    // The frames stand at the camera's own height, so a ray almost straight up misses them all.
    void AimAway() {
        eye->transform.LookAt({0, 50, 1});
        Frames(1);
    }
    // The first frame, run by Aim, brings the target into focus for the shutter; the second lets
    // Update run on the shortened lists, so a graded look that did not last would show in the
    // checks that follow.
    void Photo(Object* target) {
        Aim(target);
        foto->TakePhoto();
        Frames(1);
    }
    std::string MaterialOf(Object* c) { return c->GetComponent<Renderer>()->sharedMaterial()->name; }
};

TEST_F(PhotoTest, TheReachFollowsTheZoomRoundingHalvesToEven) {
    // Three cases land on a half: 13.5 gives 25.5 and goes up to 26, while 10.5 gives 26.5 and
    // 16.5 gives 24.5, which go down to 26 and 24. Rounding halves upwards would fail the last
    // two.
    const std::pair<float, int> cases[] = {{13.5f, 26}, {20, 23}, {60, 10}, {30, 20}, {10.5f, 26}, {16.5f, 24}};
    for (auto [fov, reach] : cases) EXPECT_EQ(BehaviourInterfazCamera::Alcance(fov), reach) << fov;
    zoom->SetValue(20);
    EXPECT_EQ(foto->_valueZoom, 23);
    EXPECT_FLOAT_EQ(foto->_camera->fieldOfView, 20);
    EXPECT_EQ(LastLog(), "PlayZoom");
}

TEST_F(PhotoTest, SetUpReadsEachFramesCategoryFromItsMaterial) {
    ASSERT_EQ(foto->_nameMAT.size(), 10u);
    EXPECT_EQ(foto->_nameMAT[0], "Dormir");
    EXPECT_EQ(foto->_nameMAT[1], "Dormir") << "up to the first space";
    EXPECT_EQ(foto->_nameMAT[2], "Pelota");
    EXPECT_EQ(foto->_valueZoom, 10);
    EXPECT_EQ(foto->intentos, 0);
}

TEST_F(PhotoTest, RaisingAndLoweringTheCameraTakeThreeSecondsWithNeitherInterfaceShown) {
    // Moves the zoom off its starting value first, so the checks below prove that raising the
    // camera puts it back to 60 and the reach to 10.
    zoom->SetValue(30);
    foto->SetJoystickCamera();
    EXPECT_FLOAT_EQ(zoom->value(), 60);
    EXPECT_EQ(foto->_valueZoom, 10);
    EXPECT_FALSE(canvasJoystick->activeSelf());
    EXPECT_FALSE(canvasCamera->activeSelf());
    EXPECT_EQ(player->transform.GetChild(0)->gameObject().GetComponent<Animator>()->currentState(), "SeleccionarCamera");
    // Aims at a frame within reach during the change, so the missing focus below can only come
    // from the camera not being up yet.
    Aim(cuadros[0]);
    Seconds(2.8);
    EXPECT_FALSE(foto->stateCamera);
    EXPECT_FALSE(foto->stateHit) << "no focus while the camera is raised";
    Seconds(0.3);
    EXPECT_TRUE(foto->stateCamera);
    EXPECT_TRUE(canvasCamera->activeSelf());
    EXPECT_FALSE(player->transform.GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(player->transform.GetChild(1)->gameObject().activeSelf());
    EXPECT_EQ(player->GetComponent<MovementController>()->lookPad.Get(), padCamera);
    EXPECT_TRUE(foto->stateHit);

    foto->SetJoystickPlayer();
    EXPECT_FALSE(canvasCamera->activeSelf());
    EXPECT_TRUE(player->transform.GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(player->transform.GetChild(0)->gameObject().GetComponent<Animator>()->currentState(), "QuitarCamera");
    Seconds(2.9);
    // While the camera is lowered stateCamera stays true although its interface is already hidden;
    // the mode and the joystick interface change together at the end of the 3 s.
    EXPECT_TRUE(foto->stateCamera);
    EXPECT_FALSE(canvasJoystick->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(foto->stateCamera);
    EXPECT_TRUE(canvasJoystick->activeSelf());
    EXPECT_EQ(player->GetComponent<MovementController>()->lookPad.Get(), padGirl);
}

TEST_F(PhotoTest, TheFocusHighlightsTheFrameTheRayHitAndGradesThatOne) {
    RaiseCamera();
    Aim(cuadros[0]);
    EXPECT_TRUE(foto->stateHit);
    EXPECT_EQ(foto->index, 0) << "not the last frame of its category";
    EXPECT_EQ(MaterialOf(cuadros[0]), "Dormir_Seleccion");
    EXPECT_EQ(MaterialOf(cuadros[1]), "Dormir (Instance)");
    Aim(cuadros[2]);
    EXPECT_EQ(foto->index, 2);
    EXPECT_EQ(MaterialOf(cuadros[0]), "Dormir") << "the frame the focus left looks normal again";
    AimAway();
    EXPECT_FALSE(foto->stateHit);
    EXPECT_EQ(MaterialOf(cuadros[2]), "Pelota");

    Photo(cuadros[0]);
    EXPECT_EQ(cuadros[0]->name, "DormirCalificado");
    EXPECT_EQ(cuadros[1]->name, "Cuadro");
    EXPECT_EQ(MaterialOf(cuadros[0]), "Respuesta_Dormir");
    EXPECT_EQ(foto->_cuadros.size(), 9u);
    // Frame 1 has moved down to place 0. The checks on the other lists make sure they lost the
    // same entry, since one list left longer would pair later frames with a neighbour's category
    // or material.
    EXPECT_EQ(foto->_cuadros[0].Get(), cuadros[1]);
    EXPECT_EQ(foto->_nameMAT.size(), 9u);
    EXPECT_EQ(foto->_MATRespuesta[0]->name, "Respuesta_Dormir");
    EXPECT_EQ(foto->_MATSeleccion.size(), 9u);
    EXPECT_EQ(foto->_MATdefault.size(), 9u);
    EXPECT_EQ(foto->aciertos, 1);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_TRUE(album[0]->activeSelf());
    EXPECT_FALSE(album[1]->activeSelf());

    Photo(cuadros[0]);  // graded: no longer a "Cuadro", and out of the lists
    EXPECT_EQ(foto->intentos, 1);
    EXPECT_TRUE(advertencia->activeSelf());
}

TEST_F(PhotoTest, AFrameNamedCuadroThatIsNotInPlayIsNoFocus) {
    Object* stray = Make("Cuadro");
    // Six units is well within the reach of 10, so only its absence from _cuadros keeps this
    // object out of focus.
    stray->transform.SetPosition({0, -6, 0});
    stray->AddComponent<SphereCollider>()->radius = 1;
    RaiseCamera();
    Aim(stray);
    EXPECT_FALSE(foto->stateHit);
    foto->TakePhoto();
    EXPECT_EQ(foto->intentos, 0);
    EXPECT_TRUE(advertencia->activeSelf());
}

TEST_F(PhotoTest, OnlyFramesWithinReachComeIntoFocus) {
    // Straight above the camera and away from the ring. The near side of the sphere is 14 units
    // off: beyond a reach of 10, within the 23 that a zoom of 20 gives. The aim stays the same, so
    // the zoom alone brings the focus.
    cuadros[3]->transform.SetPosition({0, 15, 0});
    RaiseCamera();
    Aim(cuadros[3]);
    EXPECT_FALSE(foto->stateHit) << "15 units away, a reach of 10";
    zoom->SetValue(20);
    Frames(1);
    EXPECT_TRUE(foto->stateHit);
    EXPECT_EQ(foto->index, 3);
}

TEST_F(PhotoTest, TheShutterWithNothingInFocusWarnsForTwoSeconds) {
    RaiseCamera();
    AimAway();
    foto->TakePhoto();
    EXPECT_TRUE(advertencia->activeSelf());
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(LastLog(), "Debe enfocar alguno de los cuadros");
    Seconds(1.9);
    EXPECT_TRUE(advertencia->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(advertencia->activeSelf());
    EXPECT_EQ(foto->intentos, 0);
    EXPECT_EQ(foto->aciertos, 0);
}

TEST_F(PhotoTest, ADistractorCountsAsAnAttemptOnly) {
    RaiseCamera();
    Photo(cuadros[2]);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(foto->intentos, 1);
    EXPECT_EQ(foto->aciertos, 0);
    EXPECT_EQ(foto->textIntentos->text, "1");
    EXPECT_EQ(foto->textAciertos->text, "0");
    EXPECT_EQ(MaterialOf(cuadros[2]), "Respuesta_Pelota");
    EXPECT_TRUE(album[2]->activeSelf()) << "a distractor with a thumbnail shows it";
    EXPECT_EQ(cuadros[2]->name, "PelotaCalificado");
}

TEST_F(PhotoTest, ASecondPressBeforeTheNextFrameDoesNotGradeTheFrameThatTookItsPlace) {
    RaiseCamera();
    Aim(cuadros[0]);
    foto->TakePhoto();
    // No frame runs between the two presses, so Update cannot refresh the focus. After the first
    // photo place 0 holds cuadros[1]; the shutter itself must drop the focus, or the stale index
    // would grade that frame.
    foto->TakePhoto();
    EXPECT_EQ(foto->intentos, 1);
    EXPECT_EQ(cuadros[1]->name, "Cuadro");
    EXPECT_TRUE(advertencia->activeSelf());
}

TEST_F(PhotoTest, EightPhotosEndTheActivityWithTheLineAndThePanelTwoSecondsLater) {
    RaiseCamera();
    for (int k : {0, 2, 1, 3, 8, 9}) Photo(cuadros[static_cast<size_t>(k)]);
    // 3 right of 6 so far; one right more, and one distractor made of a right frame: 4 of 8.
    foto->_nameMAT[1] = "Silla";
    // After six photos the lists hold the original frames 4, 5, 6 and 7, so the renamed entry 1
    // belongs to cuadros[5]. Frame 4 makes 4 right of 7, and frame 5, now a distractor, closes at
    // 4 of 8.
    Photo(cuadros[4]);
    Photo(cuadros[5]);
    EXPECT_EQ(foto->intentos, 8);
    EXPECT_EQ(foto->aciertos, 4);
    EXPECT_EQ(foto->textDesempeño->text, "4/8         50%");
    EXPECT_FALSE(panel->activeSelf());
    Seconds(2.05);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PhotoTest, SixRightPhotosEndItSooner) {
    RaiseCamera();
    // Five right photos, one short of the limit, so the sixth is what ends the activity, two
    // attempts before the limit of eight.
    for (int k : {0, 1, 3, 4, 5}) Photo(cuadros[static_cast<size_t>(k)]);
    EXPECT_FALSE(foto->_stateDesempeño);
    Photo(cuadros[6]);
    EXPECT_TRUE(foto->_stateDesempeño);
    EXPECT_EQ(foto->textDesempeño->text, "6/6         100%");
    // Clearing the line makes a second ending visible: the seventh photo would write it again.
    foto->textDesempeño->text = "";
    Photo(cuadros[7]);
    EXPECT_EQ(foto->textDesempeño->text, "") << "the end is handled once";
}

TEST_F(PhotoTest, TheLineWithNoPhotoTakenReadsZeroOverZero) {
    // With no attempts the percentage has no divisor; the line has to give 0 instead of dividing
    // by zero.
    foto->SetDesempeño();
    EXPECT_EQ(foto->textDesempeño->text, "0/0         0%");
}

TEST_F(PhotoTest, TheZoomSoundWaitsForTheSourceToBeQuiet) {
    // Counts only the lines logged from here on, so earlier output cannot affect the result. The
    // second change is silent but still moves the reach: 30 - 30 / 3 = 20.
    size_t lines = engine.log().Lines().size();
    zoom->SetValue(40);
    zoom->SetValue(30);  // the first zoom sound still plays
    int playZoom = 0;
    for (size_t i = lines; i < engine.log().Lines().size(); ++i) playZoom += engine.log().Lines()[i].text == "PlayZoom";
    EXPECT_EQ(playZoom, 1);
    EXPECT_EQ(foto->_valueZoom, 20);
}

}  // namespace

namespace {

TEST_F(PhotoTest, AFrameWithoutAnAnswerMaterialIsAMissingReferenceNotACrash) {
    foto->_MATRespuesta[0] = nullptr;
    RaiseCamera();
    Aim(cuadros[0]);
    // Called directly, the missing reference reaches the caller; a button's click runs inside the
    // hook boundary, which makes it one error line.
    EXPECT_THROW(foto->TakePhoto(), MissingReference);
    // The failure comes before anything is counted, so an attempt is not recorded for a frame that
    // could not take its answer look.
    EXPECT_EQ(foto->intentos, 0);
}

}  // namespace
