#pragma once
// A 3D sorting activity built in code: n fruits F1..Fn (targets, each with a spinning part that
// carries a Rotate1) at places 1..n along x, n boxes Box1..Boxn with their own material, the
// overlay with n drop zones Zona1..Zonan (tag "Drop", a 2D box, a Drops record) and, under
// "Piezas" (hidden), n pieces named like the fruits (a kinematic 2D body and a 2D trigger), all
// 80 x 80 pixels; counters, a cue player and a Desepeño label. The manager type is a parameter.
#include <memory>
#include <string>
#include <vector>

#include "activities/manipulation/BoxValidator.h"
#include "activities/manipulation/Drops.h"
#include "activities/manipulation/GesturesUI.h"
#include "activities/manipulation/GesturesUI2.h"
#include "activities/manipulation/Manager3D.h"
#include "activities/manipulation/Manager3D1.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene_fx/Rotate1.h"
#include "shell/ControlAudio.h"
#include "shell/Desepeño.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class SortingFixture : public ShellFixture {
protected:
    Manager3DBase* manager = nullptr;
    std::vector<Object*> fruits, boxes, zones, pieces;
    Object* piezas = nullptr;
    Desepeño* desempeño = nullptr;
    Text* intentosText = nullptr;
    Text* aciertosText = nullptr;

    template <class M>
    M* Build(int n, int extraBoxes = 0) {
        fruits.clear(), boxes.clear(), zones.clear(), pieces.clear();
        auto* audio = CueAudio(nullptr);
        Object* canvas = Make("Canvas");
        intentosText = UiText("Intentos", canvas);
        aciertosText = UiText("Aciertos", canvas);
        Object* record = Make("Desempeno", canvas);
        desempeño = record->AddComponent<Desepeño>();
        desempeño->DesepenoText = UiText("Linea", record);
        // The manager's object is inactive while it is set up, so it shuffles with its lists full.
        Object* juego = Make("Juego");
        juego->SetActive(false);
        M* m = juego->AddComponent<M>();
        manager = m;
        m->_ControlAudio = audio;
        m->_Desempeño = desempeño;
        m->intentosText = intentosText;
        m->aciertosText = aciertosText;
        for (int k = 1; k <= n; ++k) {
            Object* fruit = Make("F" + std::to_string(k));
            fruit->transform.SetPosition({2.0f * k, 0, 0});
            auto* v = fruit->AddComponent<BoxValidator>();
            v->Place = k;
            v->_Fruta = "Fruta" + std::to_string(k);
            Object* spin = Make("Giro", fruit);
            spin->AddComponent<Rotate1>();
            v->_Rortate = spin;
            fruits.push_back(fruit);
            m->_TargetsList.push_back(fruit);
        }
        for (int k = 1; k <= n + extraBoxes; ++k) {
            Object* box = Make("Box" + std::to_string(k));
            box->transform.SetPosition({2.0f * k, -1, 0});
            box->AddComponent<BoxValidator>()->Place = k;
            auto material = std::make_shared<Material>();
            material->name = "Caja";
            box->AddComponent<MeshRenderer>()->sharedMaterials.push_back(material);
            boxes.push_back(box);
            m->_BoxList.push_back(box);
        }
        for (int k = 1; k <= n + extraBoxes; ++k) {
            Object* zone = Overlay("Zona" + std::to_string(k), canvas, {150.0f * k, 200});
            zone->tag = "Drop";
            zone->AddComponent<BoxValidator>()->Place = k;
            zone->AddComponent<Drops>();
            zones.push_back(zone);
            m->_DropsList.push_back(zone);
        }
        piezas = Make("Piezas", canvas);
        piezas->SetActive(false);
        m->Fruits2d = piezas;
        for (int k = 1; k <= n; ++k) {
            Object* piece = Overlay("Fruta" + std::to_string(k), piezas, {150.0f * k, 500});
            piece->GetComponent<BoxCollider2D>()->isTrigger = true;
            piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            piece->AddComponent<BoxValidator>();
            pieces.push_back(piece);
        }
        m->_PlacePosition.resize(static_cast<size_t>(n));
        juego->SetActive(true);
        return m;
    }
    // Every piece gets a gesture behaviour reporting to the manager.
    template <class G, class M>
    void GivePiecesGestures(M* m, Text* label) {
        for (Object* piece : pieces) {
            G* g = piece->AddComponent<G>();
            g->_Manager3D = m;
            g->textBox = label;
        }
    }
    Text* UiText(const std::string& name, Object* parent) {
        Object* o = Make(name, parent);
        o->AddComponent<RectTransform>();
        Text* t = o->AddComponent<Text>();
        t->raycastTarget = false;
        return t;
    }
    Object* Overlay(const std::string& name, Object* parent, Vector2 at) {
        Object* o = Make(name, parent);
        o->transform.SetPosition({at.x, at.y, 0});
        o->AddComponent<RectTransform>()->size = {80, 80};
        o->AddComponent<Image>();
        o->AddComponent<BoxCollider2D>()->size = {80, 80};
        return o;
    }
    BoxValidator& Record(Object* o) { return *o->GetComponent<BoxValidator>(); }
    Color BoxColour(Object* box) { return box->GetComponent<Renderer>()->material().color; }
    // The fruit names in place order.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (auto& t : manager->_TargetsList) out.push_back(Record(t.Get())._Fruta);
        return out;
    }
};

}  // namespace aula::testing
