/*
 * Words missing-reference errors, naming the target's type by its demangled name without
 * namespaces.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace aula {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : type.name();
    // The caller owns the demangled buffer; free accepts null.
    std::free(d);
    auto lt = name.find('<');
    // Searching back from the first '<' ignores "::" inside template arguments: a::B<c::D> gives
    // B<c::D>.
    auto cut = name.rfind("::", lt == std::string::npos ? name.size() : lt);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::string DescribeMissing(const std::type_info& type, bool everSet) {
    return "reference to " + ShortTypeName(type) + (everSet ? " was destroyed" : " is not set");
}

}  // namespace aula
