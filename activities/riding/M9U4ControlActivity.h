#pragma once
// The screen of the car-racing quiz: four turns, each a reading paragraph (the car held), then the
// turn's concept words on a panel and its flags on the track (one wrong flag a row), the key words
// and their flags from half-way, and a question with four numbered answers.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"

class CarController;

class M9U4ControlActivity : public aula::Behaviour {
public:
    int _turno = 1;
    aula::Ref<aula::Image> _parrafo;
    aula::Ref<aula::Image> _parrafoQuestion;
    aula::Ref<aula::Object> _conceptos;
    aula::Ref<aula::Object> _claves;
    std::vector<aula::Ref<aula::Object>> _flagsConcepto;
    std::vector<aula::Ref<aula::Object>> _flagsClave;
    std::vector<aula::AssetRef<aula::Sprite>> _wordsConcepto;
    std::vector<aula::AssetRef<aula::Sprite>> _wordsConceptoEvaluadas;
    std::vector<aula::AssetRef<aula::Sprite>> _wordsClave;
    std::vector<aula::AssetRef<aula::Sprite>> _wordsClaveEvaluadas;
    std::vector<aula::AssetRef<aula::Sprite>> _parrafos;
    std::vector<aula::AssetRef<aula::Sprite>> _parrafosQuestion;
    aula::Ref<aula::Image> N1, N2, N3, N4;
    std::vector<aula::AssetRef<aula::Sprite>> _defaultNumbers;
    std::vector<aula::AssetRef<aula::Sprite>> _RedNumbers;
    std::vector<aula::AssetRef<aula::Sprite>> _GreenNumbers;
    std::vector<aula::Ref<aula::Image>> _childConcepto;
    std::vector<aula::Ref<aula::Image>> _childClave;
    aula::Ref<aula::Object> _startCollision;
    aula::Ref<aula::Object> _clavesCollision;
    aula::Ref<aula::Object> _questionCollision;
    aula::Ref<CarController> _carController;
    aula::AssetRef<aula::Material> _matDefaultConcepto;
    aula::AssetRef<aula::Material> _matDefaultClave;
    int _min = 0;
    int _max = 0;

    void Start() override;

    void ShowText();
    void DelayParrafo();
    void SetParametersTurno(int turno);
    void SetDefault();
    void ChangeSprite(int index, bool state);
    aula::Sequence SetTurno(int min, int max, int isFalse);

    // The question of the turn under way (the picture of turn _turno - 1), shown.
    void MostrarPregunta();
    // An answer option (1 to 4) in one of its looks.
    enum class Numero { Normal, Rojo, Verde };
    void MostrarNumero(int option, Numero look);

    static constexpr int kPalabrasPanel = 5;  // word images of a panel: the fifth only in turn 3

private:
    void LlenarPanel(const aula::Object& panel, std::vector<aula::Ref<aula::Image>>& images);
    void Restablecer(const std::vector<aula::Ref<aula::Object>>& flags, const aula::AssetRef<aula::Material>& material);
    // The fifth word image of a panel and the image of its first child.
    void QuintaPalabra(std::vector<aula::Ref<aula::Image>>& images, bool enabled, const char* panel);
    // The sprite at place `index` of a list; a place the list does not have is told in the log.
    const aula::AssetRef<aula::Sprite>* Elemento(const std::vector<aula::AssetRef<aula::Sprite>>& list, int index,
                                                 const char* what);
    static aula::Image* Imagen(const std::vector<aula::Ref<aula::Image>>& images, int index);
    void Escribir(const std::string& what);
};
