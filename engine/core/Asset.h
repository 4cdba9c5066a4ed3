#pragma once
// Assets: named data that scene files declare and fields refer to ({"asset": "name"}).
#include <memory>
#include <string>
#include <vector>

namespace aula {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

// The assets of one scene.
class AssetStore {
public:
    void Add(std::shared_ptr<Asset> asset) { assets_.push_back(std::move(asset)); }
    // First asset with this name whose type is T (or derives from it).
    template <class T>
    std::shared_ptr<T> Find(const std::string& name) const {
        for (auto& a : assets_)
            if (a->name == name)
                if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Asset>>& All() const { return assets_; }

private:
    std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace aula
