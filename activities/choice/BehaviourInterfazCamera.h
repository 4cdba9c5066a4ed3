#pragma once
// The photo-capture activity. The learner walks a character through a room hung with frames
// ("Cuadro" objects, each with a collider and a material naming its category), raises a camera
// (3 s), and photographs the frame the camera's ray rests on within reach: the frame takes its
// answer look and leaves play, its thumbnail shows in the album, and it counts as an attempt and,
// for one of six action categories, as a right photo. The zoom slider is the camera's field of
// view; a narrower view reaches further. Eight photos or six right ones end the activity.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/packages/PadDeflection.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

class BehaviourInterfazCamera : public aula::Behaviour {
public:
    aula::Ref<aula::TouchPad> _touchController;
    aula::Ref<ControlAudio> _controlAudio;
    aula::Ref<aula::Image> _image;
    aula::Ref<aula::Camera> _camera;
    aula::Ref<aula::Slider> _zoom;
    int _valueZoom = 10;  // the focus ray's reach, in world units
    aula::Ref<aula::Object> _canvasCamera;
    aula::Ref<aula::Object> _canvasJoystick;
    aula::Ref<aula::Object> _player;
    aula::Ref<aula::TouchPad> _joystickGirl;
    aula::Ref<aula::TouchPad> _joystickCamera;
    std::vector<aula::Ref<aula::Object>> _cuadros;  // the frames still in play
    std::vector<std::string> _nameMAT;             // their categories, same order
    std::vector<aula::Ref<aula::Object>> _photos;
    std::vector<aula::AssetRef<aula::Material>> _MATdefault;
    std::vector<aula::AssetRef<aula::Material>> _MATSeleccion;
    std::vector<aula::AssetRef<aula::Material>> _MATRespuesta;
    std::vector<aula::AssetRef<aula::Sprite>> _fotos;
    bool stateHit = false;  // a frame is in focus
    int index = 0;          // the frame last in focus, in _cuadros
    bool stateCamera = false;
    bool takePhoto = false;
    std::vector<aula::AssetRef<aula::AudioClip>> _sonidos;  // shutter, zoom, raising or lowering
    aula::Ref<aula::AudioSource> _audioSource;
    aula::Ref<aula::Object> _Desempeño;
    bool _stateDesempeño = false;
    int intentos = 0;
    int aciertos = 0;
    aula::Ref<aula::Text> textIntentos;
    aula::Ref<aula::Text> textAciertos;
    aula::Ref<aula::Text> textDesempeño;
    aula::Ref<aula::Object> _advertencia;

    void Start() override;
    void Update() override;

    void SetJoystickCamera();
    void SetJoystickPlayer();
    void TakePhoto();
    void SetDesempeño();
    void ChangeZoom(float v);

    // A frame's category: its material's name up to the first space.
    static std::string Categoria(const std::string& materialName);
    // The reach for a field of view of v degrees: 30 - v / 3 rounded (halves to even).
    static int Alcance(float v);
    static constexpr int kPhotosParaTerminar = 8;
    static constexpr int kAciertosParaTerminar = 6;
    static constexpr int kEspaciosDesempeño = 9;
    static constexpr double kCambioModo = 3;
    static constexpr double kAdvertencia = 2;
    static constexpr double kPanel = 2;
    static constexpr float kZoomInicial = 60;

private:
    void Enfocar();
    void Enfocar(size_t i);
    void Desenfocar();
    void SetPhotos(const std::string& categoria);
    void Advertir();
    aula::Object* CuadroEnFoco();
    void SetMaterial(size_t i, const aula::AssetRef<aula::Material>& m);
    void Sonar(int sonido);
    void ZoomInicial();
    aula::Object& Hijo(int k);
    void AnimarCamara(const std::string& estado);
    aula::Sequence Camara();
    aula::Sequence Caminar();
    aula::Sequence OcultarAdvertencia();
    aula::Sequence MostrarDesempeño();
};
