/*
 * Turns a one-finger drag into an aim, and a button press into a push on the white ball. Update
 * casts a ray from the finger and hands it to Apuntar, which stores direction and force; Lanzar
 * uses them only when no aim is held and the direction differs from the last shot's. Two timed
 * sequences restore the scene: GetPositionBall brings the aiming line back after a shot, and
 * DelayReset returns the ball to the pose that Start recorded.
 */
#include "activities/ball/Ball_Behaviour.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/EventSystem.h"

using namespace aula;

namespace {
constexpr Color kAmarillo{1, 0.92f, 0.016f, 1};

Object& PrimerHijo(Object& o) {
    Transform* child = o.transform.GetChild(0);
    // The joined string is a temporary that lives until the end of this statement, so c_str()
    // stays valid during the call.
    return Require(child, ("the first child of '" + o.name + "'").c_str()).gameObject();
}
}  // namespace

void Ball_Behaviour::Start() {
    Ref<Ball_Behaviour> self(this);
    // The listener tests its Ref because the button may outlive this behaviour. Lanzar does not
    // read the false it is given.
    _buttonLanzar->onClick.AddListener([self] {
        if (self) self->Lanzar(false);
    });
    _lineRenderer = line->GetComponent<LineRenderer>();
    _lineRenderer->SetMaterial(std::make_shared<Material>("Sprites/Default"));
    _lineRenderer->startColor = kAmarillo;
    _lineRenderer->endColor = Color::Red();
    _lineRenderer->widthMultiplier = 0.05f;
    posWhite = ball->transform.localPosition();
    rotWhite = ball->transform.localRotation();
}

void Ball_Behaviour::Update() {
    Input& input = engine().input();
    if (input.touchCount() == 0) return;
    Camera* camera = Camera::main(scene());
    if (!camera) {
        // This point is reached in each frame with a touch, so the flag keeps the log to one
        // warning.
        if (!sinCamara_) engine().log().Warning("Ball_Behaviour on '" + gameObject().Path() + "': there is no main camera to aim through");
        sinCamara_ = true;
        return;
    }
    Touch touch = input.GetTouch(0);
    Ray ray = camera->ScreenPointToRay(touch.position);
    // Looking at touch 0 alone is enough for the UI test, since the count is already known to be
    // 1.
    if (input.touchCount() == 1 && !IsPointerOverUIObject()) {
        if (touch.phase == TouchPhase::Ended) stateTouch = false;
        else if (touch.phase == TouchPhase::Moved) Apuntar(ray);
    }
    ball->transform.LookAt(mousePosition);
}

void Ball_Behaviour::Apuntar(const Ray& ray) {
    RaycastHit hit;
    // A ray that hits nothing keeps the previous aim, line and force.
    if (!PhysicsWorld::Of(*this).Raycast(ray, hit)) return;
    stateTouch = true;
    engine().log().Info("RayMove");
    Vector3 white = ball->transform.localPosition();
    ballPosition = {white.x, kAltura, white.z};
    // Only x and z come from the hit. The fixed height keeps the line and the push level, and an x
    // of 5.9 is held at 5.
    mousePosition = {std::clamp(hit.point.x, -kBorde, kBorde), kAltura, std::clamp(hit.point.z, -kBorde, kBorde)};
    force = Vector3::Distance(ballPosition, mousePosition) * kFuerzaPorLargo;
    _lineRenderer->SetPosition(0, ballPosition);
    _lineRenderer->SetPosition(1, mousePosition);
    direction = (mousePosition - ballPosition).Normalized();
}

void Ball_Behaviour::Lanzar(bool b) {
    engine().log().Info("Enter");
    // Both directions start as zero, so a press before the first aim is refused just like a repeat
    // of the last shot. The length of the line plays no part in this test.
    if (stateTouch || direction == stateDirection) return;
    stateDirection = direction;
    _lineRenderer->SetEnabled(false);
    PrimerHijo(*ball).SetActive(false);
    _lineRenderer->SetPositionCount(0);
    Require(ball->GetComponent<Rigidbody>(), "the white ball's Rigidbody").AddForce(direction * force, ForceMode::Force);
    StartSequence(GetPositionBall());
}

Sequence Ball_Behaviour::GetPositionBall() {
    co_await Seconds(2);
    _lineRenderer->SetEnabled(true);
    // The launch set the count to 0; the line needs its two points again before Apuntar can write
    // to indexes 0 and 1.
    _lineRenderer->SetPositionCount(2);
    PrimerHijo(*ball).SetActive(true);
}

void Ball_Behaviour::ResetBall() { StartSequence(DelayReset()); }

// The spot recorded before the first frame is a local pose, used as the world pose.
Sequence Ball_Behaviour::DelayReset() {
    co_await Seconds(2);
    ball->transform.SetPosition(posWhite);
    ball->transform.SetRotation(rotWhite);
}

bool Ball_Behaviour::IsPointerOverUIObject() {
    Input& input = engine().input();
    // Without a touch there is no position to test, so GetTouch(0) must not be reached.
    if (input.touchCount() == 0) return false;
    return scene().System<EventSystem>().RaycastUI(input.GetTouch(0).position) != nullptr;
}

AULA_TYPE(Ball_Behaviour) {
    type.Field("ball", &Ball_Behaviour::ball)
        .Field("line", &Ball_Behaviour::line)
        .Field("ballPosition", &Ball_Behaviour::ballPosition)
        .Field("mousePosition", &Ball_Behaviour::mousePosition)
        .Field("direction", &Ball_Behaviour::direction)
        .Field("force", &Ball_Behaviour::force)
        .Field("posWhite", &Ball_Behaviour::posWhite)
        .Field("rotWhite", &Ball_Behaviour::rotWhite)
        .Field("stateTouch", &Ball_Behaviour::stateTouch)
        .Field("stateDirection", &Ball_Behaviour::stateDirection)
        .Field("_buttonLanzar", &Ball_Behaviour::_buttonLanzar)
        .Field("_lineRenderer", &Ball_Behaviour::_lineRenderer)
        .Op("Lanzar", &Ball_Behaviour::Lanzar)
        .Op("ResetBall", &Ball_Behaviour::ResetBall)
        .Op("GetPositionBall", &Ball_Behaviour::GetPositionBall)
        .Op("DelayReset", &Ball_Behaviour::DelayReset);
}
