/*
 * Runs a photo game in which the player looks for framed pictures through a zooming camera. Each
 * frame Update casts a ray from the camera, highlights the picture it hits and checks whether the
 * game is over; TakePhoto then grades the highlighted picture and takes it out of play. The
 * frames, their category names and their three sets of materials are parallel lists, so one index
 * must mean the same picture in all of them. Two mode switches change between walking and camera
 * view, finishing after a short wait.
 */
#include "activities/choice/BehaviourInterfazCamera.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/packages/MovementController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// The categories whose photos are right; every other one is a distractor.
const std::array<const char*, 6> kCategoriasCorrectas = {"Dormir", "Reir", "Comer", "Cantar", "Correr", "Leer"};

Renderer& RendererOf(const Object& cuadro) {
    return Require(cuadro.GetComponent<Renderer>(), ("the renderer of frame '" + cuadro.name + "'").c_str());
}

// An index past the end is ignored, so a list shorter than the others is left alone instead of
// being erased out of range.
template <class List>
void EraseAt(List& list, size_t i) {
    if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// Takes the text before the first space, so a material named "Leer 2" gives "Leer". Without a
// space, find returns npos and substr keeps the whole name.
std::string BehaviourInterfazCamera::Categoria(const std::string& materialName) {
    return materialName.substr(0, materialName.find(' '));
}

// A narrower field of view reaches further: 60 gives (20 - 20) + 10 = 10, and 30 gives (20 - 10) +
// 10 = 20. The result is the length of the focus ray.
int BehaviourInterfazCamera::Alcance(float v) {
    int r = RoundToInt(v / 3.0f);
    return (20 - r) + 10;
}

void BehaviourInterfazCamera::Start() {
    _audioSource = GetComponent<AudioSource>();
    // The same reach that Alcance gives for a field of view of 60, the value both mode switches
    // return to.
    _valueZoom = 10;
    // The slider may outlive this behaviour: a later change must not reach a destroyed one.
    Ref<BehaviourInterfazCamera> self(this);
    _zoom->onValueChanged.AddListener([self](float v) {
        if (BehaviourInterfazCamera* b = self.Get()) b->ChangeZoom(v);
    });
    // Rebuilt from the frames' current materials, in the order of _cuadros. A frame without a
    // material gets an empty name instead of being skipped, which keeps the later positions in
    // step.
    _nameMAT.clear();
    for (auto& cuadro : _cuadros) {
        AssetRef<Material> material = RendererOf(*cuadro).sharedMaterial();
        _nameMAT.push_back(material ? Categoria(material->name) : std::string());
    }
    intentos = 0;
    aciertos = 0;
}

void BehaviourInterfazCamera::Update() {
    Enfocar();
    // Either count can end the game. SetDesempeño sets the flag, so the condition holding in later
    // frames does not start the panel again.
    if ((intentos == kPhotosParaTerminar || aciertos == kAciertosParaTerminar) && !_stateDesempeño) {
        engine().log().Info("GoToDesempeño");
        SetDesempeño();
    }
}

// In camera mode the focus follows the ray, and a miss clears it. While walking, it is cleared
// each frame until a first photo has been taken; from then on this leaves the frames' looks and
// stateHit as they are.
void BehaviourInterfazCamera::Enfocar() {
    if (stateCamera) {
        if (Object* cuadro = CuadroEnFoco()) {
            auto at = std::find_if(_cuadros.begin(), _cuadros.end(), [&](const Ref<Object>& c) { return c == cuadro; });
            // A frame named "Cuadro" that is not in play is no focus.
            if (at != _cuadros.end()) {
                Enfocar(static_cast<size_t>(at - _cuadros.begin()));
                return;
            }
        }
    } else if (takePhoto) {
        return;
    }
    Desenfocar();
}

Object* BehaviourInterfazCamera::CuadroEnFoco() {
    Transform& ojo = _camera->transform();
    RaycastHit hit;
    // The ray is as long as the current zoom reach, so a distant frame may need zooming in before
    // it can be focused.
    if (!PhysicsWorld::Of(*this).Raycast(Ray(ojo.position(), ojo.forward()), hit, static_cast<float>(_valueZoom)))
        return nullptr;
    // Photographed frames are renamed in TakePhoto, so they fail this comparison and cannot be
    // focused twice.
    return hit.gameObject && hit.gameObject->name == "Cuadro" ? hit.gameObject : nullptr;
}

// The frame in focus is the one the ray hit, by its place in the list, and only it is
// highlighted; a frame the focus leaves for another gets its normal look back. (Matching by
// category instead would grade the last frame of the hit frame's category, and leave the others
// of that category highlighted.)
void BehaviourInterfazCamera::Enfocar(size_t i) {
    stateHit = true;
    // A negative index turns into a huge number in the cast and so differs from i; the check for
    // zero or more then stops it from being used. The upper check matters because the lists shrink
    // with every photo.
    if (static_cast<size_t>(index) != i && index >= 0 && static_cast<size_t>(index) < _cuadros.size())
        SetMaterial(static_cast<size_t>(index), _MATdefault.at(static_cast<size_t>(index)));
    index = static_cast<int>(i);
    SetMaterial(i, _MATSeleccion.at(i));
}

// The index is kept and only stateHit says that nothing is in focus. After the last of five frames
// is photographed, index 4 is past the remaining four, and the check skips it.
void BehaviourInterfazCamera::Desenfocar() {
    stateHit = false;
    if (index >= 0 && static_cast<size_t>(index) < _cuadros.size())
        SetMaterial(static_cast<size_t>(index), _MATdefault.at(static_cast<size_t>(index)));
}

void BehaviourInterfazCamera::SetMaterial(size_t i, const AssetRef<Material>& m) {
    RendererOf(*_cuadros.at(i)).SetMaterial(m);
}

void BehaviourInterfazCamera::TakePhoto() {
    // Without a frame in focus the press only brings up the warning; no attempt is counted.
    if (!stateHit || index < 0 || static_cast<size_t>(index) >= _cuadros.size()) {
        Advertir();
        return;
    }
    size_t i = static_cast<size_t>(index);
    _audioSource->Stop();
    Sonar(0);
    const std::string& respuesta = Require(_MATRespuesta.at(i).get(), "the frame's answer material").name;
    // Logs what follows the first underscore of the answer material's name, and nothing if there
    // is none.
    if (size_t guion = respuesta.find('_'); guion != std::string::npos)
        engine().log().Info(respuesta.substr(guion + 1));
    SetMaterial(i, _MATRespuesta.at(i));
    // A copy, not a reference, because the entry is erased from the list further down while the
    // name is still needed for the rename and the grading.
    std::string categoria = _nameMAT.at(i);
    _cuadros[i]->name = categoria + "Calificado";
    engine().log().Info(categoria);
    SetPhotos(categoria);
    takePhoto = true;
    // All five lists lose the same position, so the frames behind it move up together. Erasing
    // from only some of them would pair the remaining frames with the wrong names and materials.
    EraseAt(_nameMAT, i);
    EraseAt(_MATdefault, i);
    EraseAt(_MATRespuesta, i);
    EraseAt(_MATSeleccion, i);
    EraseAt(_cuadros, i);
    // The photographed frame has left play: nothing is in focus until the next frame looks
    // again, so a second press in between cannot grade the frame that took its place.
    stateHit = false;
}

void BehaviourInterfazCamera::Advertir() {
    _advertencia->SetActive(true);
    _controlAudio->PlayAudio(Sonido::Mal);
    StartSequence(OcultarAdvertencia());
    engine().log().Info("Debe enfocar alguno de los cuadros");
}

Sequence BehaviourInterfazCamera::OcultarAdvertencia() {
    co_await Seconds(kAdvertencia);
    _advertencia->SetActive(false);
}

// A category must match a list entry exactly, capitals included; an empty one, from a frame
// without a material, counts as wrong. Every graded photo is an attempt, right or not.
void BehaviourInterfazCamera::SetPhotos(const std::string& categoria) {
    bool correcta = std::find(kCategoriasCorrectas.begin(), kCategoriasCorrectas.end(), categoria) !=
                    kCategoriasCorrectas.end();
    if (correcta) {
        _controlAudio->PlayAudio(Sonido::Bien);
        aciertos = aciertos + 1;
    } else {
        _controlAudio->PlayAudio(Sonido::Mal);
    }
    intentos = intentos + 1;
    textAciertos->text = std::to_string(aciertos);
    textIntentos->text = std::to_string(intentos);
    // Shows the hidden photos named after the category, for wrong categories as well as right
    // ones.
    for (auto& foto : _photos)
        if (foto && foto->name == categoria && !foto->activeSelf()) foto->SetActive(true);
}

void BehaviourInterfazCamera::ChangeZoom(float v) {
    // The zoom sound is started only if the source is not already playing, as dragging the slider
    // can report many changes in a row.
    if (!_audioSource->isPlaying()) {
        engine().log().Info("PlayZoom");
        Sonar(1);
    }
    _camera->fieldOfView = v;
    _valueZoom = Alcance(v);
}

// Sound 0 goes with a photo, 1 with zooming and 2 with a mode switch; at() throws if the list is
// too short.
void BehaviourInterfazCamera::Sonar(int sonido) {
    _audioSource->PlayOneShot(_sonidos.at(static_cast<size_t>(sonido)));
}

// The walking controls go at once and the camera's come after the wait in Camara, so neither set
// is shown in between. Child 0 has to stay active until then, since it plays the animation.
void BehaviourInterfazCamera::SetJoystickCamera() {
    StartSequence(Camara());
    ZoomInicial();
    _canvasJoystick->SetActive(false);
    AnimarCamara("SeleccionarCamera");
}

void BehaviourInterfazCamera::SetJoystickPlayer() {
    StartSequence(Caminar());
    ZoomInicial();
    _canvasCamera->SetActive(false);
    // Camara hid both children, so they are shown again before the animation is played on child 0.
    Hijo(0).SetActive(true);
    Hijo(1).SetActive(true);
    AnimarCamara("QuitarCamera");
}

// Both switches: the zoom back at 60 (the zoom step runs when the value changes), the field of
// view with it, and the switch's sound over what is playing.
void BehaviourInterfazCamera::ZoomInicial() {
    _zoom->SetValue(kZoomInicial);
    // Set here as well, because a slider already at 60 has no change to report and ChangeZoom
    // would not run.
    _camera->fieldOfView = _zoom->value();
    Sonar(2);
}

Object& BehaviourInterfazCamera::Hijo(int k) {
    Transform* hijo = _player->transform.GetChild(k);
    return Require(hijo, ("child " + std::to_string(k) + " of the character").c_str()).gameObject();
}

void BehaviourInterfazCamera::AnimarCamara(const std::string& estado) {
    Require(Hijo(0).GetComponent<Animator>(), "the camera's state machine on the character's child 0").Play(estado);
}

Sequence BehaviourInterfazCamera::Camara() {
    co_await Seconds(kCambioModo);
    // Set only after the wait, so the focus ray is not cast while the switch is still being
    // animated.
    stateCamera = true;
    Hijo(0).SetActive(false);
    Hijo(1).SetActive(false);
    _canvasCamera->SetActive(true);
    Require(_player->GetComponent<MovementController>(), "the character's movement controller")
        .SetLookPad(_joystickCamera.Get());
}

Sequence BehaviourInterfazCamera::Caminar() {
    co_await Seconds(kCambioModo);
    stateCamera = false;
    _canvasJoystick->SetActive(true);
    // The movement controller stays the same in both modes; only the joystick it takes the look
    // direction from changes.
    Require(_player->GetComponent<MovementController>(), "the character's movement controller")
        .SetLookPad(_joystickGirl.Get());
}

// The flag is set first, and the text holds the counts of this moment. The panel appears only
// after the wait in MostrarDesempeño.
void BehaviourInterfazCamera::SetDesempeño() {
    _stateDesempeño = true;
    textDesempeño->text = PerformanceLine(aciertos, intentos, kEspaciosDesempeño, Precision::Single);
    StartSequence(MostrarDesempeño());
}

Sequence BehaviourInterfazCamera::MostrarDesempeño() {
    co_await Seconds(kPanel);
    _Desempeño->SetActive(true);
}

// These strings are the names by which fields and operations are reached from outside the code, so
// renaming a member here must not change its string.
AULA_TYPE(BehaviourInterfazCamera) {
    using B = BehaviourInterfazCamera;
    type.Field("_touchController", &B::_touchController)
        .Field("_controlAudio", &B::_controlAudio)
        .Field("_image", &B::_image)
        .Field("_camera", &B::_camera)
        .Field("_zoom", &B::_zoom)
        .Field("_valueZoom", &B::_valueZoom)
        .Field("_canvasCamera", &B::_canvasCamera)
        .Field("_canvasJoystick", &B::_canvasJoystick)
        .Field("_player", &B::_player)
        .Field("_joystickGirl", &B::_joystickGirl)
        .Field("_joystickCamera", &B::_joystickCamera)
        .Field("_cuadros", &B::_cuadros)
        .Field("_nameMAT", &B::_nameMAT)
        .Field("_photos", &B::_photos)
        .Field("_MATdefault", &B::_MATdefault)
        .Field("_MATSeleccion", &B::_MATSeleccion)
        .Field("_MATRespuesta", &B::_MATRespuesta)
        .Field("_fotos", &B::_fotos)
        .Field("stateHit", &B::stateHit)
        .Field("index", &B::index)
        .Field("stateCamera", &B::stateCamera)
        .Field("takePhoto", &B::takePhoto)
        .Field("_sonidos", &B::_sonidos)
        .Field("_audioSource", &B::_audioSource)
        .Field("_Desempeño", &B::_Desempeño)
        .Field("_stateDesempeño", &B::_stateDesempeño)
        .Field("intentos", &B::intentos)
        .Field("aciertos", &B::aciertos)
        .Field("textIntentos", &B::textIntentos)
        .Field("textAciertos", &B::textAciertos)
        .Field("textDesempeño", &B::textDesempeño)
        .Field("_advertencia", &B::_advertencia)
        .Op("SetJoystickCamera", &B::SetJoystickCamera)
        .Op("SetJoystickPlayer", &B::SetJoystickPlayer)
        .Op("TakePhoto", &B::TakePhoto)
        .Op("SetDesempeño", &B::SetDesempeño)
        .Op("ChangeZoom", &B::ChangeZoom);
}
