/*
 * Carries out the calls an event list holds as data: it settles the argument, finds the target,
 * then either switches the object on or off or runs a registered operation of a component inside
 * the scene's Guard. A lost target, an unfit argument or an unknown operation drops that call,
 * with an error line if the call has a log. It also words the refusal of an event list that has
 * re-entered itself too deeply.
 */
#include "engine/core/Event.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula {

void InvokePersistent(const PersistentCall& call, const Arg& eventArg) {
    // A static object argument comes before a static value, and a static value before the event's
    // own.
    Arg arg = call.hasObjectArg ? Arg(call.objectArg.Get()) : (call.arg.Empty() ? eventArg : call.arg);
    Object* object = call.object.Get();
    if (!object) {
        if (call.log) call.log->Error("Event call " + call.method + ": its target was destroyed");
        return;
    }
    // With a live component, SetActive is looked up like any other operation of that component.
    if (call.method == "SetActive" && !call.component.Get()) {
        if (auto* b = std::get_if<bool>(&arg.value)) object->SetActive(*b);
        else if (call.log) call.log->Error("Event call SetActive on '" + object->Path() + "' needs true or false");
        return;
    }
    Component* comp = call.component.Get();
    if (!comp) {
        if (call.log) call.log->Error("Event call " + call.method + " on '" + object->Path() + "': its component was destroyed");
        return;
    }
    // Overloads by argument: a static argument chooses the form; without one, the form taking no
    // argument when there is one (as the scene file chose it), else the event's own argument does.
    const TypeInfo* type = comp->Type();
    const bool staticArg = call.hasObjectArg || !call.arg.Empty();
    const OpInfo* op = type ? type->FindOp(call.method, staticArg ? arg : Arg()) : nullptr;
    // Suppose the event carries a bool and the call has no static argument: the first lookup
    // passes an empty Arg, and if the operation it finds wants an argument, this one chooses again
    // by the bool.
    if (op && !staticArg && op->arg != ArgKind::None) op = type->FindOp(call.method, arg);
    if (!op) {
        if (call.log) call.log->Error("Event call: " + comp->TypeName() + " has no operation '" + call.method + "'");
        return;
    }
    comp->scene().Guard(*comp, call.method.c_str(), [&] {
        if (op->sequence) {
            if (auto* b = dynamic_cast<Behaviour*>(comp)) b->StartSequence(op->start(*comp, arg));
        } else {
            op->invoke(*comp, arg);
        }
    });
}

void ReportEventReentry(const Component* owner, const char* name, const std::vector<PersistentCall>& calls) {
    // An unattached owner is treated as no owner: the line then uses the bare name and goes to the
    // first log found among the calls, or nowhere if none has one.
    if (owner && !owner->attached()) owner = nullptr;
    const std::string whose = owner ? owner->TypeName() + "." + name + " on '" + owner->gameObject().Path() + "'" : name;
    const std::string line = "Event " + whose + " is already running " + std::to_string(kMaxEventDepth) +
                             " deep (its calls lead back to it); this call is refused";
    Log* log = owner ? &owner->engine().log() : nullptr;
    for (size_t i = 0; !log && i < calls.size(); ++i) log = calls[i].log;
    if (log) log->Error(line);
}

}  // namespace aula
