#pragma once
// The cube-face activity: a pairs game on 3D cubes. The learner taps two cubes, whose faces are
// shown and compared: a matching pair turns green and disappears, a pair that does not match turns
// red and stays face up. On-screen buttons turn the group of cubes (TransformFunctions) right,
// left and back to the middle. After nine judged pairs the performance screen is shown.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"

class Desempeno;

namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts {

class Manager3DCube : public aula::Behaviour {
public:
    aula::Ref<aula::Object> CubeFaces;
    aula::Ref<aula::Object> Cube1;
    aula::Ref<aula::Object> Cube2;
    int CountCube = 0;  // cubes picked for the pair under way
    aula::AssetRef<aula::Material> _WhiteMaterial;
    std::vector<aula::Ref<aula::Object>> CubesList;
    bool TrueCube = false;
    bool validando = false;  // a pair is being judged: taps are ignored
    bool girando = false;    // while set, the turn buttons do nothing
    bool Rigth = false;
    bool left = false;
    bool center = false;
    aula::Ref<aula::Text> aciertosText;
    int aciertos = 0;
    int intentos = 0;
    aula::Ref<ControlAudio> _ControlAudio;
    aula::Ref<ControlNavegacion> _ControlNavegacion;
    aula::Ref<Desempeno> _desempeño;
    aula::Vector3 angles;

    void Start() override;
    void Update() override;

    void GiroRight();
    void GiroLf();
    void GiroReset();
    void ValidCubes();
    void ResetCount();
    aula::Sequence ResetCubes();
    aula::Sequence ResetGiro();
    aula::Sequence GotoDesempeno();

    static constexpr int kPares = 9;            // judged pairs that end the activity
    static constexpr int kPantallaDesempeño = 4;  // the performance screen's place in the list
    static constexpr float kEsperaValidar = 0.6f;

private:
    void Tocar();
    void Girar();
    void MostrarCara(aula::Object& cube);
    void Colorear(aula::Object& cube, aula::Color color);
    bool desempeñoIniciado_ = false;  // GotoDesempeno has been started
};

}  // namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts
