#pragma once
// Names of the engine's core types, for headers that only pass them around; include the type's own
// header where it is used.
namespace aula {

class Object;
class Transform;
class Component;
class Behaviour;
class Scene;
class SceneManager;
class Engine;
class Log;
class Trace;
struct Time;
class Random;
class Asset;
class AssetStore;
class BlockPool;
struct Arg;

// Kept by the engine, owned by other modules.
class App;
class Input;
class Settings;
class Registry;
struct TypeInfo;

}  // namespace aula
