/*
 * Runs a pairs game from the frame update: a tap casts a ray from the camera, and the cube it hits
 * becomes Cube1 or Cube2. CountCube tells which pick is under way, and validando closes input from
 * the second pick until ResetCount. ValidCubes judges the pair and schedules that reset, while
 * sequences handle the delayed hiding and the change of screen. Turning the group is separate: the
 * buttons set flags that Update acts on each frame.
 */
#include "activities/manipulation/Manager3DCube.h"

#include "activities/manipulation/CubeValidator.h"
#include "activities/manipulation/TransformFunctions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"
#include "shell/Desempeno.h"

using namespace aula;

namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts {

namespace {

CubeValidator& ValidatorOf(const Object& cube) {
    return Require(cube.GetComponent<CubeValidator>(), ("the CubeValidator of cube '" + cube.name + "'").c_str());
}

Renderer& RendererOf(const Object& cube) {
    return Require(cube.GetComponent<Renderer>(), ("the renderer of cube '" + cube.name + "'").c_str());
}

}  // namespace

// Each cube's face is taken from its slot, and the slot 0 covered with the blank.
void Manager3DCube::Start() {
    for (auto& cube : CubesList) {
        CubeValidator& v = ValidatorOf(*cube);
        Renderer& r = RendererOf(*cube);
        // The face must be saved before slot 0 is covered, or a cube with MaterialIndex 0 would
        // keep the blank as its face. An index outside the material list makes at() throw.
        v.hitMaterial = r.sharedMaterials.at(static_cast<size_t>(v.MaterialIndex));
        r.sharedMaterials.at(0) = v._WitheMaterial;
    }
}

void Manager3DCube::Update() {
    angles = CubeFaces->transform.eulerAngles();
    if (engine().input().GetMouseButtonDown(0) && !validando) Tocar();
    Girar();
    // Wrong pairs count towards the end too: 6 right and 3 wrong make intentos 9. The count stays
    // at or above kPares afterwards, so the flag keeps later frames from starting the sequence
    // again.
    if (intentos >= kPares && !desempeñoIniciado_) {
        desempeñoIniciado_ = true;
        StartSequence(GotoDesempeno());
    }
}

void Manager3DCube::Tocar() {
    _ControlAudio->PlayAudio(Sonido::Toque);
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    RaycastHit hit;
    if (!PhysicsWorld::Of(*this).Raycast(camera->ScreenPointToRay(engine().input().mousePosition()), hit)) return;
    // A hit counts as a cube only if it has a Rigidbody; ValidatorOf then expects a CubeValidator
    // on it.
    if (!hit.gameObject || !hit.gameObject->GetComponent<Rigidbody>()) return;
    Object& cube = *hit.gameObject;
    if (CountCube <= 1) {
        CubeValidator& v = ValidatorOf(cube);
        // Select stops one cube from filling both picks: a second tap on the first cube leaves
        // CountCube at 1.
        if (!v.Select) {
            CountCube = CountCube + 1;
            v.Select = true;
        }
        if (CountCube == 1) {
            Cube1 = &cube;
            MostrarCara(cube);
        }
    }
    // This is tested after the increment above, so the tap that takes CountCube from 1 to 2 skips
    // the Cube1 branch and completes the pair here.
    if (CountCube == 2) {
        MostrarCara(cube);
        Cube2 = &cube;
        validando = true;
        Invoke("ValidCubes", 0);
    }
}

void Manager3DCube::Girar() {
    if (!Rigth && !left && !center) return;
    auto& giro = Require(CubeFaces->GetComponent<TransformFunctions>(), "the TransformFunctions of the cube group");
    // A flag that stays set applies its turn again on every frame, not just once per button press.
    if (Rigth) giro.GiroRight();
    if (left) giro.GiroLeft();
    if (center) giro.GiroReset();
}

void Manager3DCube::MostrarCara(Object& cube) {
    RendererOf(cube).sharedMaterials.at(0) = ValidatorOf(cube).hitMaterial;
}

void Manager3DCube::Colorear(Object& cube, Color color) {
    // Only slot 1 is tinted, so the face in slot 0 stays visible; the renderer needs at least two
    // materials.
    AssetRef<Material>& borde = RendererOf(cube).materials().at(1);
    Require(borde.get(), ("material slot 1 of cube '" + cube.name + "'").c_str()).color = color;
}

void Manager3DCube::GiroRight() {
    // A press while girando is set is dropped, not queued. Otherwise one flag is set and the other
    // two cleared, so that Girar applies a single turn.
    if (girando) return;
    Rigth = true;
    left = false;
    center = false;
}

void Manager3DCube::GiroLf() {
    if (girando) return;
    left = true;
    Rigth = false;
    center = false;
}

void Manager3DCube::GiroReset() {
    if (girando) return;
    center = true;
    Rigth = false;
    left = false;
}

void Manager3DCube::ValidCubes() {
    // Cubes match by NameCube, not by material. Both Cube1 and Cube2 must be set, which Tocar does
    // before it invokes this.
    if (ValidatorOf(*Cube1).NameCube == ValidatorOf(*Cube2).NameCube) {
        Colorear(*Cube1, Color::From32(0, 255, 0, 255));
        Colorear(*Cube2, Color::From32(0, 255, 0, 255));
        engine().log().Info("True");
        _ControlAudio->PlayAudio(Sonido::Bien);
        aciertos = aciertos + 1;
        intentos = intentos + 1;
        aciertosText->text = std::to_string(aciertos);
        StartSequence(ResetCubes());
    } else {
        Colorear(*Cube1, Color::From32(255, 0, 0, 255));
        Colorear(*Cube2, Color::From32(255, 0, 0, 255));
        engine().log().Info("False");
        _ControlAudio->PlayAudio(Sonido::Mal);
        intentos = intentos + 1;
    }
    // Taps reopen after 0.6 s, later than the 0.5 s wait in ResetCubes. That sequence reads Cube1
    // and Cube2 after its wait, so a shorter delay here could let a new pick replace Cube1 and be
    // hidden in its place.
    Invoke("ResetCount", kEsperaValidar);
}

void Manager3DCube::ResetCount() {
    engine().log().Info("reset");
    CountCube = 0;
    TrueCube = false;
    validando = false;
}

Sequence Manager3DCube::ResetCubes() {
    co_await Seconds(0.5);
    engine().log().Info("Desaparecer");
    Cube1->SetActive(false);
    Cube2->SetActive(false);
}

Sequence Manager3DCube::ResetGiro() {
    // The flags keep their values during the wait, and a turn requested meanwhile is cleared as
    // well.
    co_await Seconds(0.5);
    engine().log().Info("Reset variables giro");
    Rigth = false;
    left = false;
    center = false;
}

Sequence Manager3DCube::GotoDesempeno() {
    // The score is copied before the wait, so the record already holds it when the screen changes.
    _desempeño->aciertos = aciertos;
    co_await Seconds(1);
    _ControlNavegacion->GoToLayout(kPantallaDesempeño);
}

}  // namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts

using Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts::Manager3DCube;

// Scene files name it by its class name alone.
AULA_TYPE_NAMED("Manager3DCube", Manager3DCube) {
    // Invoke receives ValidCubes and ResetCount as strings, so renaming either method means
    // changing those calls as well as its entry here.
    type.Field("CubeFaces", &Manager3DCube::CubeFaces)
        .Field("Cube1", &Manager3DCube::Cube1)
        .Field("Cube2", &Manager3DCube::Cube2)
        .Field("CountCube", &Manager3DCube::CountCube)
        .Field("_WhiteMaterial", &Manager3DCube::_WhiteMaterial)
        .Field("CubesList", &Manager3DCube::CubesList)
        .Field("TrueCube", &Manager3DCube::TrueCube)
        .Field("validando", &Manager3DCube::validando)
        .Field("girando", &Manager3DCube::girando)
        .Field("Rigth", &Manager3DCube::Rigth)
        .Field("left", &Manager3DCube::left)
        .Field("center", &Manager3DCube::center)
        .Field("aciertosText", &Manager3DCube::aciertosText)
        .Field("aciertos", &Manager3DCube::aciertos)
        .Field("intentos", &Manager3DCube::intentos)
        .Field("_ControlAudio", &Manager3DCube::_ControlAudio)
        .Field("_ControlNavegacion", &Manager3DCube::_ControlNavegacion)
        .Field("_desempeño", &Manager3DCube::_desempeño)
        .Field("angles", &Manager3DCube::angles)
        .Op("GiroRight", &Manager3DCube::GiroRight)
        .Op("GiroLf", &Manager3DCube::GiroLf)
        .Op("GiroReset", &Manager3DCube::GiroReset)
        .Op("ValidCubes", &Manager3DCube::ValidCubes)
        .Op("ResetCount", &Manager3DCube::ResetCount)
        .Op("ResetCubes", &Manager3DCube::ResetCubes)
        .Op("ResetGiro", &Manager3DCube::ResetGiro)
        .Op("GotoDesempeno", &Manager3DCube::GotoDesempeno);
}
