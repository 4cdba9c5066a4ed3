/*
 * Tests the parts around the activities: scene loading, the video screen, the menu and the quit
 * button. Each test builds the few objects it needs, calls an operation or simulates a press, then
 * lets frames pass before checking what takes effect later. A requested scene becomes current only
 * after a frame, while settings and the render pipeline change at once. The video tests have their
 * own fixture, which stores the settings first and then builds the player and its controls.
 */
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/storage/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "engine/video/Video.h"
#include "shell/BehaviourCloseApp.h"
#include "shell/ControlScene.h"
#include "shell/EventPointer.h"
#include "shell/Interfaz2D_Behaviour.h"
#include "shell/InterfazNUVA.h"
#include "shell/InterfazVideo.h"
#include "shell/SceneManagerVZ.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

using LauncherTest = aula::testing::ShellFixture;

TEST_F(LauncherTest, DelayedLoadWaitsTwoGameSecondsAndLeavesThePipeline) {
    auto before = std::make_shared<RenderPipelineAsset>();
    // Two different assets, so the final check can tell whether the delayed load applied the
    // control's own.
    auto mine = std::make_shared<RenderPipelineAsset>();
    engine.renderPipeline = before;
    Object* holder = Make("ControlScene");
    auto* control = holder->AddComponent<ControlScene>();
    control->asset = mine;
    Object* screen = Make("Pantalla");
    control->LoadSceneWithDelay(3);
    screen->SetActive(false);  // the caller's screen going away does not matter
    // The checks at 1.9 s and 2.1 s enclose the two-second delay.
    Seconds(1.9);
    EXPECT_EQ(SceneIndex(), 0);
    Seconds(0.2);
    EXPECT_EQ(SceneIndex(), 3);
    EXPECT_EQ(engine.renderPipeline, before);
}

// The wait belongs to the ControlScene object, so hiding that object cancels the load; three
// seconds is well past the moment it was due.
TEST_F(LauncherTest, DelayedLoadDiesWithItsObject) {
    Object* holder = Make("ControlScene");
    holder->AddComponent<ControlScene>()->LoadSceneWithDelay(3);
    holder->SetActive(false);
    Seconds(3);
    EXPECT_EQ(SceneIndex(), 0);
}

TEST_F(LauncherTest, LoadSceneAtOnceAppliesThePipeline) {
    auto mine = std::make_shared<RenderPipelineAsset>();
    auto* control = Make("ControlScene")->AddComponent<ControlScene>();
    control->asset = mine;
    control->LoadScene(3);
    // The pipeline is replaced during the call, one frame before the scene itself changes.
    EXPECT_EQ(engine.renderPipeline, mine);
    Frames(1);
    EXPECT_EQ(SceneIndex(), 3);
}

// The build list has ten scenes, so index 42 is refused: the current scene stays and the reason is
// logged.
TEST_F(LauncherTest, LoadingASceneOutsideTheBuildKeepsTheCurrentOne) {
    Make("ControlScene")->AddComponent<ControlScene>()->LoadScene(42);
    Frames(2);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_EQ(LastLog(), "Scene 42 could not be loaded: scene 42 is not in the build list (10 scenes)");
}

TEST_F(LauncherTest, EntryStoresTheResourceAndOpensSceneOne) {
    auto* entry = Make("Recurso3")->AddComponent<SceneManagerVZ>();
    entry->n = 3;
    entry->LoadScene();
    // Stored before scene 1 is entered, so whatever runs there can already read the chosen
    // resource.
    EXPECT_EQ(engine.settings().GetInt("Recurso"), 3);
    EXPECT_EQ(*engine.trace().Last("setting"), "Recurso=3");
    Frames(1);
    EXPECT_EQ(SceneIndex(), 1);
}

class VideoTest : public aula::testing::ShellFixture {
protected:
    InterfazVideo* video = nullptr;
    VideoPlayer* player = nullptr;
    Slider* volume = nullptr;
    Scrollbar* progress = nullptr;

    // Makes one clip per entry of clipFrames, so Build(1, {300, 100}) selects "Video1" with 100
    // frames. The clips are added before the first frame, when the screen reads its list.
    void Build(int recurso, std::vector<int64_t> clipFrames) {
        engine.settings().SetInt("Recurso", recurso);
        // A setting the video screen has no use for, there to show that closing clears everything.
        engine.settings().SetInt("aciertos", 5);
        Object* screen = Make("Video");
        Object* playerObject = Make("Player", screen);
        player = playerObject->AddComponent<VideoPlayer>();
        playerObject->AddComponent<AudioSource>();
        volume = Make("Volumen", screen)->AddComponent<Slider>();
        progress = Make("Progreso", screen)->AddComponent<Scrollbar>();
        video = screen->AddComponent<InterfazVideo>();
        video->_video = player;
        video->_volumen = volume;
        video->_slider = progress;
        for (size_t i = 0; i < clipFrames.size(); ++i) {
            auto clip = std::make_shared<VideoClip>();
            clip->name = "Video" + std::to_string(i);
            clip->frameCount = clipFrames[i];
            // At 30 frames a second, one second of play covers close to a third of a 100-frame
            // clip.
            clip->frameRate = 30;
            video->_VideoClips.push_back(clip);
        }
    }
};

TEST_F(VideoTest, PlaysTheStoredResourcesClipWithVolumeAndProgress) {
    Build(1, {300, 100});
    Frames(1);
    ASSERT_TRUE(player->clip);
    EXPECT_EQ(player->clip->name, "Video1");
    volume->SetValue(0.25f);
    Seconds(1);
    EXPECT_FLOAT_EQ(player->GetComponent<AudioSource>()->volume, 0.25f);
    // The expected value comes from the player's actual frame, so the check does not depend on
    // exactly how many frames were played.
    EXPECT_NEAR(progress->value(), static_cast<double>(player->frame()) / 100.0, 1e-6);
    // Guards against the check above passing with both values still at 0.
    EXPECT_GT(progress->value(), 0.2f);
}

TEST_F(VideoTest, ClosesThreeSecondsAfterFrameCountMinusTwoEvenAfterRestart) {
    Build(1, {300, 100});
    Frames(1);
    player->SetFrame(97);
    // Pausing holds the position, so the end test is tried on exactly one frame number.
    player->Pause();
    Seconds(5);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_FALSE(video->IsInvoking("CloseVideo"));  // frame 97: not yet
    // 98 + 2 equals the frame count of 100, the first position at which the close is scheduled.
    player->SetFrame(98);  // the learner is paused at frame 98
    Frames(1);
    EXPECT_TRUE(video->IsInvoking("CloseVideo"));
    Seconds(1);
    video->RestartVideo();  // does not cancel the scheduled close
    EXPECT_EQ(player->frame(), 0);
    EXPECT_FALSE(player->isPlaying());  // restart neither starts nor pauses
    // With the second before the restart this makes 2.9 s since the close was scheduled, just
    // short of its 3; the next step passes it.
    Seconds(1.9);
    EXPECT_EQ(engine.scene()->name(), "Test");
    Seconds(0.2);
    EXPECT_EQ(engine.scene()->name(), "Scene0");
    EXPECT_FALSE(engine.settings().HasKey("Recurso"));
    EXPECT_FALSE(engine.settings().HasKey("aciertos"));
    // A missing integer setting reads as 0, the same as the first resource, which is why HasKey is
    // checked as well.
    EXPECT_EQ(engine.settings().GetInt("Recurso"), 0);
}

TEST_F(VideoTest, CloseStopsRewindsClearsAndGoesToSceneZero) {
    Build(0, {300});
    Frames(30);
    // Called directly, as the close button would; everything but the scene change is checked
    // before another frame runs.
    video->CloseVideo();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_FLOAT_EQ(progress->value(), 0);
    EXPECT_TRUE(engine.settings().Values().empty());
    Frames(1);
    EXPECT_EQ(engine.scene()->name(), "Scene0");
}

// Index 5 with a single clip is out of range. The screen looks for its clip on each of the ten
// frames, yet the log must hold one line.
TEST_F(VideoTest, AResourceWithoutAClipIsReportedOnce) {
    Build(5, {300});
    Frames(10);
    int reports = 0;
    for (auto& l : engine.log().Lines()) reports += l.text == "InterfazVideo: no video clip for resource 5 (1 clips)";
    EXPECT_EQ(reports, 1);
}

TEST_F(LauncherTest, TapsOnTheVideoAreaToggleTheControls) {
    Object* area = Make("Area");
    // A 1280 x 720 area centred on (640, 360) covers the whole screen, so the tap at (100, 100)
    // falls inside it.
    area->transform.SetLocalPosition({640, 360, 0});
    area->AddComponent<RectTransform>()->size = {1280, 720};
    area->AddComponent<Image>();
    area->AddComponent<EventPointer>();
    Object* controls = Make("Controles", area);
    controls->SetActive(false);
    // Press and release are given a frame each, so the input is seen as two separate steps of one
    // click.
    auto tap = [&] {
        engine.input().PointerPress({100, 100});
        Frames(1);
        engine.input().PointerRelease();
        Frames(1);
    };
    // Lets the behaviour's Start run and take its first child before the first tap arrives.
    Frames(1);
    tap();
    EXPECT_TRUE(controls->activeSelf());
    tap();
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(LauncherTest, QuitButton) {
    Object* quit = Make("Salir");
    auto* button = quit->AddComponent<Button>();
    quit->AddComponent<BehaviourCloseApp>();
    Frames(1);
    button->Press();
    EXPECT_TRUE(engine.app().QuitRequested());
}

TEST_F(LauncherTest, MenuTogglesAnimationsAndOpensTheWebPage) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Menu";
    // These are the state names the menu plays; both animators share the one controller.
    controller->clips = {"OpenButtonMas", "CloseButtonMas", "OpenPaginado", "ClosePaginado"};
    Object* mas = Make("Mas");
    // Hidden on purpose, so the later check proves that the menu's Awake showed it.
    mas->SetActive(false);
    mas->AddComponent<Animator>()->runtimeAnimatorController = controller;
    Object* paginado = Make("Paginado");
    paginado->AddComponent<Animator>()->runtimeAnimatorController = controller;
    Object* info = Make("Informacion");
    info->SetActive(false);
    // Fields are set before the object first becomes active, as a scene file does.
    Object* menuObject = Make("Menu");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<Interfaz2D_Behaviour>();
    menu->_ButtonMas = mas;
    menu->_Informacion = info;
    menu->_Paginado = paginado;
    menuObject->SetActive(true);
    EXPECT_TRUE(mas->activeSelf());  // shown when the menu is created
    auto* anim = mas->GetComponent<Animator>();
    menu->StateButtonMas();
    EXPECT_EQ(anim->currentState(), "OpenButtonMas");
    menu->StateButtonMas();
    EXPECT_EQ(anim->currentState(), "CloseButtonMas");
    // Opens the button a third time, so that opening the information panel has something to close.
    menu->StateButtonMas();
    menu->OpenInformacion();
    EXPECT_TRUE(info->activeSelf());
    EXPECT_EQ(anim->currentState(), "CloseButtonMas");
    // With the flag reset, the next press of the button would open it again.
    EXPECT_FALSE(menu->stateButton);
    menu->CloseInformacion();
    EXPECT_FALSE(info->activeSelf());
    menu->ControllerPaginado();
    EXPECT_EQ(paginado->GetComponent<Animator>()->currentState(), "OpenPaginado");
    menu->ControllerPaginado();
    EXPECT_EQ(paginado->GetComponent<Animator>()->currentState(), "ClosePaginado");
    engine.app().settings().webPage = "https://editorial.example/aula";
    menu->OpenURL();
    EXPECT_EQ(engine.app().OpenedURLs(), std::vector<std::string>{"https://editorial.example/aula"});
}

// The source that was there first must receive the clip, while the one BuildLayout adds stays
// without any.
TEST_F(LauncherTest, BuildLayoutAddsASourceAndSetsTheFirst) {
    Object* o = Make("Nuva");
    auto* existing = o->AddComponent<AudioSource>();
    auto* nuva = o->AddComponent<InterfazNUVA>();
    nuva->_sonido = Clip("narracion", 3);
    // The text argument has no effect on the result.
    nuva->BuildLayout("ignorado");
    auto sources = o->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], existing);
    EXPECT_EQ(existing->clip->name, "narracion");
    EXPECT_FALSE(sources[1]->clip);
}

}  // namespace

// The button outlives the behaviour that reacted to it, so pressing it must neither reach the
// destroyed behaviour nor ask the app to quit.
TEST_F(LauncherTest, QuitButtonOutlivingItsBehaviourDoesNothing) {
    Object* quit = Make("Salir");
    auto* button = quit->AddComponent<Button>();
    auto* close = quit->AddComponent<BehaviourCloseApp>();
    Frames(1);
    scene->Destroy(close);
    Frames(2);  // destroyed and freed at the end of the frame
    button->Press();
    EXPECT_FALSE(engine.app().QuitRequested());
}
