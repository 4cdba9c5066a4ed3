#pragma once
// The pairs game on an activity screen. Each card (an image and a 2D collider) lies under a cover
// of the same name. The faces are dealt at random when the board is first shown; the study
// countdown (CronometroActividad2) shows the covers and unlocks the board. The learner uncovers
// two cards at a time: equal faces are judged (answer numbers 69 and 72 count as wrong), turned to
// their answer picture and taken out of play; different faces are covered again after 2 s.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"

class BehaviourButtons : public aula::Behaviour {
public:
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlAudio> _controlAudio;
    std::vector<aula::AssetRef<aula::Sprite>> _sprites;
    std::vector<aula::Ref<aula::Object>> _buttons;
    std::vector<aula::Ref<aula::Object>> _panales;
    std::vector<aula::AssetRef<aula::Sprite>> _respuestas;
    bool _multipleTouch = true;  // the board lock: presses are ignored while it is set
    int size = 0;  // how many faces are dealt: the count of `possible` when dealing starts
    int i = 0;     // the dealing cursor: the card that takes the next face
    std::vector<int> possible{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    std::vector<aula::Ref<aula::Object>> _seleccionList{nullptr, nullptr};
    int n = 0;  // cards in the selection while it waits for its second (0 or 1)
    aula::Ref<aula::Text> _textIntentos;
    aula::Ref<aula::Text> _textAciertos;
    int _intentos = 0;
    int _aciertos = 0;
    aula::Ref<aula::Text> _desempeño;
    bool stateDesempeño = true;
    aula::Ref<aula::Object> _terminar;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Destapar(const std::string& s);
    void Tapar();
    void Selection(aula::Object* g);
    void Evaluar(const aula::AssetRef<aula::Sprite>& s);
    aula::Sequence Default();
    aula::Sequence RemoverOpciones();
    aula::Sequence ShowDesempeño();

    // The performance line: right pairs, "/", judged pairs, nine spaces, the percentage and "%".
    // Before the first judged pair (0 of 0) the percentage reads 0.
    static std::string LineaDesempeño(int aciertos, int intentos);

private:
    static constexpr int kAciertosParaTerminar = 7;  // right pairs that bring up the finish control
    static constexpr int kIntentosParaDesempeño = 10;  // judged pairs after which the performance screen follows
    // The two answer numbers whose pairs count as wrong.
    static constexpr const char* kRespuestasMal[] = {"69", "72"};
    static constexpr int kEspaciosDesempeño = 9;  // between the counts and the percentage
    static bool EsRespuestaMal(const std::string& respuesta);

    void Repartir();
    bool PuedeRepartir();
    void Presionar();
    void Umbrales();
    // The answer number of a face ("Gato-9" gives "39"); empty when the face has no number.
    std::string NumeroRespuesta(const aula::AssetRef<aula::Sprite>& s);
    // Takes the card named like `card` out of _buttons, and its cover out of _panales.
    void Remover(const aula::Object& card);
    void Escribir(const std::string& what);
    // The last steps of Default and RemoverOpciones, also run at once when the board's screen is
    // left while one of them waits (its sequence dies there and the board would stay locked).
    void CubrirDeNuevo();
    void TerminarRemover();
    // The performance line as last built, and the counts it was built from: it is built again
    // only when they change (the label still gets it every frame).
    std::string lineaDesempeño_;
    int lineaAciertos_ = -1, lineaIntentos_ = -1;
    enum class Pendiente { Nada, Cubrir, Remover };
    Pendiente pendiente_ = Pendiente::Nada;
    int removidas_ = 0;
    // The step forward after the tenth pair waits its second: left then, it is taken again a
    // second after the board is shown again.
    bool avancePendiente_ = false;
};
