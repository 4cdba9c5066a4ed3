#include "engine/reflect/Registry.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"

using namespace aula;

namespace {

// A type with "Sumar" overloaded by argument and "Solo" taking a number only.
TypeInfo Overloaded() {
    TypeInfo t;
    t.name = "Prueba";
    for (ArgKind kind : {ArgKind::None, ArgKind::Int, ArgKind::String, ArgKind::Component}) {
        OpInfo op;
        op.name = "Sumar";
        op.arg = kind;
        t.ops.push_back(op);
    }
    OpInfo solo;
    solo.name = "Solo";
    solo.arg = ArgKind::Float;
    t.ops.push_back(solo);
    return t;
}

}  // namespace

// The argument given chooses among operations of one name: its own kind, else one it converts
// to, else the first of the name (which then reports the mismatch).
TEST(RegistryOverloads, TheArgumentChoosesTheOperation) {
    TypeInfo t = Overloaded();
    Object* object = nullptr;
    struct Case {
        const char* op;
        Arg arg;
        ArgKind chosen;
    };
    const Case cases[] = {
        {"Sumar", Arg(), ArgKind::None},
        {"Sumar", Arg(3), ArgKind::Int},
        {"Sumar", Arg(2.0f), ArgKind::Int},  // a whole number written as a number
        {"Sumar", Arg(2.5f), ArgKind::None},  // fits none: the first of the name
        {"Sumar", Arg("tres"), ArgKind::String},
        {"Sumar", Arg(object), ArgKind::Component},  // an object stands for its component
        {"Solo", Arg(3), ArgKind::Float},
        {"Solo", Arg(), ArgKind::Float},
    };
    for (const Case& c : cases) {
        const OpInfo* op = t.FindOp(c.op, c.arg);
        ASSERT_NE(op, nullptr) << c.op;
        EXPECT_EQ(op->arg, c.chosen) << c.op << " with argument kind " << static_cast<int>(KindOfArg(c.arg));
    }
    EXPECT_EQ(t.FindOp("Nada", Arg(1)), nullptr);
    EXPECT_EQ(t.FindOps("Sumar").size(), 4u);
    EXPECT_EQ(t.FindOp("Sumar")->arg, ArgKind::None);  // by name alone: the first
}

// A derived type has every form of its base's overloaded operations, unless it names one itself.
TEST(RegistryOverloads, DerivedTypesHaveEveryFormOfTheBase) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Hiding : Base {};
    Registry r;
    auto base = std::make_unique<TypeInfo>(Overloaded());
    base->type = typeid(Base);
    r.Add(std::move(base));
    auto derived = std::make_unique<TypeInfo>();
    derived->name = "Derivada";
    derived->type = typeid(Derived);
    derived->base = typeid(Base);
    r.Add(std::move(derived));
    auto hiding = std::make_unique<TypeInfo>();
    hiding->name = "Oculta";
    hiding->type = typeid(Hiding);
    hiding->base = typeid(Base);
    OpInfo own;
    own.name = "Sumar";
    own.arg = ArgKind::Bool;
    hiding->ops.push_back(own);
    r.Add(std::move(hiding));
    r.Link();
    EXPECT_EQ(r.Find("Derivada")->FindOps("Sumar").size(), 4u);
    EXPECT_EQ(r.Find("Derivada")->FindOp("Sumar", Arg(3))->arg, ArgKind::Int);
    ASSERT_EQ(r.Find("Oculta")->FindOps("Sumar").size(), 1u);
    EXPECT_EQ(r.Find("Oculta")->FindOps("Sumar")[0]->arg, ArgKind::Bool);
    EXPECT_EQ(r.Find("Oculta")->FindOps("Solo").size(), 1u);
}
