#pragma once
// Judges the answers of the open riddle: an answer is right when it equals the name of the
// picture beside its question, and the picture changes to its right or wrong variant. Once every
// question of the riddle has an answer it gives the riddle's feedback, counts the riddle, and
// after the eighth shows the final panel and the performance line.
#include <optional>
#include <string>
#include <vector>

#include "activities/text/BehaviourAcertijos.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

class ControlAcertijos : public aula::Behaviour {
public:
    aula::Ref<ControlAudio> _controlAudio;
    std::string nameSprite;
    std::string inputText;
    aula::Ref<BehaviourAcertijos> _behaviourAcertijos;
    std::vector<bool> respuestas;
    aula::Ref<aula::Text> _TextIntentos;
    int _intentos = 0;
    aula::Ref<aula::Image> _imageBien;
    aula::Ref<aula::Image> _imageMal;
    aula::Ref<aula::Object> _background;
    aula::Ref<aula::Text> _text;

    void Update() override;

    void GetSpriteName(aula::Object* g);
    void GetInputValue(aula::Object* g);
    void GetDropDownValue(aula::Object* g);
    void ChangeSprite(aula::Image* image, const std::string& s);
    void Evaluar();
    aula::Sequence WaitForRealimentacion();
    void SetRealimentacion();
    aula::Sequence WaitForDesempeño();
    // The open riddle's answers are dropped before the next riddle.
    void OlvidarRespuestas();

private:
    // Where a question keeps its picture (whose sprite name is the expected answer), the
    // learner's answer and the control that is locked once the question is judged.
    struct Question {
        aula::Image* picture = nullptr;
        aula::Text* answer = nullptr;
        aula::Selectable* control = nullptr;
    };
    enum class Kind { Picture, Input, DropDown };
    // The parts of question g of that kind, or nothing (and one log line) when one is missing.
    std::optional<Question> PartsOf(aula::Object* g, Kind kind, const char* operation);
    void Judge(aula::Object* g, Kind kind, const char* operation);

    aula::SequenceHandle realimentacion_;
    bool realimentacionDada_ = false;  // the feedback for the answers as they stand has been given
    bool reportedShortListMal_ = false;
};
