// Copies of objects: deep, named "<name>(Clone)", refs inside retargeted, hooks as an activation
// runs them; destroys after a delay in game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/UI.h"

using namespace aula;

namespace {

struct Holder : Behaviour {
    int count = 0;
    std::string label;
    Ref<Object> self, child, outside;
    Ref<Holder> peer;
    std::vector<Ref<Object>> list;
    EventList<> onDone;
    std::vector<std::string>* out = nullptr;  // not a field: the copy's is unset

    void Note(const char* what) {
        if (out) out->push_back(gameObject().Path() + " " + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Ping() { Note("Ping"); }
};
struct Unlisted : Component {};  // not registered: not copied

const Registry& TestRegistry() {
    static const Registry registry = [] {
        Registry r;
        RegisterType<Holder>(r, "Holder", +[](TypeBuilder<Holder>& t) {
            t.Field("count", &Holder::count)
                .Field("label", &Holder::label)
                .Field("self", &Holder::self)
                .Field("child", &Holder::child)
                .Field("outside", &Holder::outside)
                .Field("peer", &Holder::peer)
                .Field("list", &Holder::list)
                .Field("onDone", &Holder::onDone)
                .Op("Ping", &Holder::Ping);
        });
        r.Link();
        return r;
    }();
    return registry;
}

struct Copies : ::testing::Test {
    Engine e{TestRegistry()};
    Scene& s = e.NewScene();
    std::vector<std::string> out;

    Holder* Hold(Object* o) {
        auto* h = o->AddComponent<Holder>();
        h->out = &out;
        return h;
    }
    bool Logged(const std::string& part) {
        for (auto& l : e.log().Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Copies, DeepCopyWithRefsInsideRetargeted) {
    Object* suelo = s.CreateObject("Suelo");
    Object* bala = s.CreateObject("Bala");
    bala->tag = "Proyectil";
    Object* punta = s.CreateObject("Punta", bala);
    punta->transform.SetLocalPosition({0, 0, 1});
    Holder* h = Hold(bala);
    Holder* ph = Hold(punta);
    h->count = 3;
    h->label = "uno";
    h->self = bala;
    h->child = punta;
    h->outside = suelo;
    h->peer = ph;
    h->list = {bala, suelo, punta};
    PersistentCall call;
    call.object.Reset(punta);
    call.component.Reset(ph);
    call.method = "Ping";
    h->onDone.calls.push_back(call);
    int listened = 0;
    h->onDone.AddListener([&] { listened++; });

    Object* copy = s.Instantiate(*bala);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Bala(Clone)");
    EXPECT_EQ(copy->tag, "Proyectil");
    ASSERT_EQ(copy->transform.childCount(), 1);
    Object* copyPunta = &copy->transform.GetChild(0)->gameObject();
    EXPECT_EQ(copyPunta->name, "Punta");
    EXPECT_EQ(copyPunta->transform.localPosition(), Vector3(0, 0, 1));
    auto* ch = copy->GetComponent<Holder>();
    auto* cph = copyPunta->GetComponent<Holder>();
    ASSERT_TRUE(ch && cph);
    EXPECT_NE(ch, h);
    EXPECT_EQ(ch->count, 3);
    EXPECT_EQ(ch->label, "uno");
    EXPECT_EQ(ch->self.Get(), copy);
    EXPECT_EQ(ch->child.Get(), copyPunta);
    EXPECT_EQ(ch->outside.Get(), suelo);  // outside the copy: the same object
    EXPECT_EQ(ch->peer.Get(), cph);
    ASSERT_EQ(ch->list.size(), 3u);
    EXPECT_EQ(ch->list[0].Get(), copy);
    EXPECT_EQ(ch->list[1].Get(), suelo);
    EXPECT_EQ(ch->list[2].Get(), copyPunta);
    EXPECT_EQ(ch->out, nullptr);  // only fields are copied
    // The original is as it was.
    EXPECT_EQ(h->self.Get(), bala);
    EXPECT_EQ(h->peer.Get(), ph);

    // The copy's call list reaches the copy; runtime listeners stay with the original.
    cph->out = &out;
    out.clear();
    ch->onDone.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"Bala(Clone)/Punta Ping"}));
    EXPECT_EQ(listened, 0);
}

TEST_F(Copies, HooksRunAsAnActivationRunsThem) {
    Object* bala = s.CreateObject("Bala");
    Object* punta = s.CreateObject("Punta", bala);
    Object* apagado = s.CreateObject("Apagado", bala);
    apagado->SetActive(false);
    Hold(bala);
    Hold(punta);
    Hold(apagado);
    Hold(bala)->SetEnabled(false);  // a second, disabled behaviour on the root
    e.Step(1.0 / 60);
    Object* copy = s.Instantiate(*bala);
    auto holders = copy->GetComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_TRUE(holders[0]->enabled());
    EXPECT_FALSE(holders[1]->enabled());  // the enabled flag is copied
    EXPECT_TRUE(copy->activeInHierarchy());
    Object* copyApagado = copy->transform.Find("Apagado") ? &copy->transform.Find("Apagado")->gameObject() : nullptr;
    ASSERT_NE(copyApagado, nullptr);
    EXPECT_FALSE(copyApagado->activeSelf());
    EXPECT_FALSE(holders[0]->started());
    e.Step(1.0 / 60);
    EXPECT_TRUE(holders[0]->started());   // its first-update hook comes with the next frame
    EXPECT_FALSE(holders[1]->started());  // disabled: not until enabled
    EXPECT_FALSE(copyApagado->GetComponent<Holder>()->started());
}

// Notes its hooks through a static event of the scene, so that copies are heard too.
struct Noter : Behaviour {
    static constexpr StaticEvent<Noter, std::string> Noted{"Noted"};
    void Note(const char* what) { Noted.In(scene()).Invoke(gameObject().Path() + " " + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
};

TEST(CopyHooks, AwakeAndEnableAtOnceObjectByObjectStartNextFrame) {
    static const Registry registry = [] {
        Registry r;
        RegisterType<Noter>(r, "Noter", +[](TypeBuilder<Noter>&) {});
        r.Link();
        return r;
    }();
    Engine e{registry};
    Scene& s = e.NewScene();
    std::vector<std::string> out;
    Noter::Noted.In(s).Add([&](std::string line) { out.push_back(std::move(line)); });
    Object* tpl = s.CreateObject("Tpl");
    tpl->SetActive(false);
    tpl->AddComponent<Noter>();
    s.CreateObject("Hijo", tpl)->AddComponent<Noter>();
    e.Step(1.0 / 60);
    EXPECT_TRUE(out.empty());  // an inactive template gets no hooks

    Object* inactive = s.Instantiate(*tpl);  // inactive as its template: no hooks
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_TRUE(out.empty());
    CopyOptions told;
    told.active = true;
    s.Instantiate(*tpl, told);
    EXPECT_EQ(out, (std::vector<std::string>{"Tpl(Clone) Awake", "Tpl(Clone) OnEnable", "Tpl(Clone)/Hijo Awake",
                                             "Tpl(Clone)/Hijo OnEnable"}));
    out.clear();
    e.Step(1.0 / 60);
    EXPECT_EQ(out, (std::vector<std::string>{"Tpl(Clone) Start", "Tpl(Clone)/Hijo Start"}));
    out.clear();
    inactive->SetActive(true);
    EXPECT_EQ(out.size(), 4u);
}

TEST_F(Copies, PlacedAsTold) {
    Object* base = s.CreateObject("Base");
    base->transform.SetPosition({10, 0, 0});
    base->transform.SetEulerAngles({0, 90, 0});
    Object* tpl = s.CreateObject("Eco", base);
    tpl->transform.SetLocalPosition({0, 0, 2});
    tpl->transform.SetLocalScale({2, 2, 2});

    Object* root = s.Instantiate(*tpl);  // a root at the original's world pose
    EXPECT_EQ(root->transform.parent(), nullptr);
    EXPECT_EQ(root->transform.position(), tpl->transform.position());
    EXPECT_TRUE(root->transform.rotation() == tpl->transform.rotation());
    EXPECT_EQ(root->transform.localScale(), Vector3(2, 2, 2));

    Object* other = s.CreateObject("Otro");
    other->transform.SetPosition({0, 5, 0});
    Object* under = s.Instantiate(*tpl, other);  // under a parent: the local pose is kept
    EXPECT_EQ(under->transform.parent(), &other->transform);
    EXPECT_EQ(under->transform.localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(under->transform.position(), Vector3(0, 5, 2));

    Object* at = s.Instantiate(*tpl, {1, 2, 3}, Quaternion::Euler({0, 45, 0}));
    EXPECT_EQ(at->transform.position(), Vector3(1, 2, 3));
    EXPECT_NEAR(at->transform.eulerAngles().y, 45, 1e-3f);

    // A copy placed under its own original holds one copy of what was there, not of itself.
    Object* inside = s.Instantiate(*base, base);
    EXPECT_EQ(inside->transform.childCount(), 1);
    EXPECT_EQ(base->transform.childCount(), 2);
}

TEST_F(Copies, DestroyAfterADelayInGameTime) {
    Object* tpl = s.CreateObject("Eco");
    Object* copy = s.Instantiate(*tpl);
    Ref<Object> ref(copy);
    s.Destroy(copy, 2.5f);
    e.Run(2.4);
    EXPECT_TRUE(ref);
    e.Run(0.2);
    EXPECT_FALSE(ref);

    // Game time: with time stopped the delay does not run out.
    Ref<Object> slow(s.Instantiate(*tpl));
    s.Destroy(slow.Get(), 1);
    e.time().timeScale = 0;
    e.Run(5);
    EXPECT_TRUE(slow);
    e.time().timeScale = 2;
    e.Run(0.55);
    EXPECT_FALSE(slow);

    // A delay of 0 is the end of this frame; one destroyed before its time is not touched again.
    Ref<Object> now(s.Instantiate(*tpl));
    s.Destroy(now.Get(), 0);
    EXPECT_TRUE(now);
    e.Step(1.0 / 60);
    EXPECT_FALSE(now);
    Object* early = s.Instantiate(*tpl);
    s.Destroy(early, 1);
    s.DestroyImmediate(early);
    e.Run(1.5);
    EXPECT_TRUE(tpl->activeInHierarchy());

    // Components too.
    auto* h = Hold(tpl);
    Ref<Holder> comp(h);
    s.Destroy(h, 0.5f);
    e.Run(0.6);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tpl->Destroyed());
}

TEST_F(Copies, WhatCannotBeCopiedSaysSo) {
    Object* tpl = s.CreateObject("Tpl");
    tpl->AddComponent<Unlisted>();
    Hold(tpl);
    Object* copy = s.Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(copy->GetComponent<Holder>(), nullptr);
    EXPECT_TRUE(Logged("Instantiate: Unlisted on 'Tpl' cannot be copied"));

    Object* gone = s.CreateObject("Gone");
    s.DestroyImmediate(gone);
    EXPECT_EQ(s.Instantiate(*gone), nullptr);
    EXPECT_TRUE(Logged("Instantiate: the object to copy ('Gone') is destroyed"));
    Engine other{TestRegistry()};
    Object* foreign = other.NewScene().CreateObject("Ajeno");
    EXPECT_EQ(s.Instantiate(*foreign), nullptr);
    EXPECT_TRUE(Logged("is of another scene"));
}

// Engine components copy through their registered fields, setters included, and a button's
// scene-set call on its own child goes to the copy's child.
TEST(CopyComponents, UiFieldsAndCallsCopy) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Vida";
    Object* bar = s.CreateObject("Barra");
    auto* image = bar->AddComponent<Image>();
    image->sprite = sprite;
    image->SetFillAmount(0.25f);
    Object* mark = s.CreateObject("Marca", bar);
    mark->SetActive(false);
    auto* button = bar->AddComponent<Button>();
    PersistentCall show;
    show.object.Reset(mark);
    show.method = "SetActive";
    show.arg = true;
    button->onClick.calls.push_back(show);

    Object* copy = s.Instantiate(*bar);
    auto* copyImage = copy->GetComponent<Image>();
    ASSERT_NE(copyImage, nullptr);
    EXPECT_FLOAT_EQ(copyImage->fillAmount(), 0.25f);
    EXPECT_EQ(copyImage->sprite.get(), sprite.get());  // assets stay shared
    copy->GetComponent<Button>()->Press();
    EXPECT_TRUE(copy->transform.Find("Marca")->gameObject().activeSelf());
    EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
