#include "ui/camera_move.h"

CameraMove::CameraMove(const eng::NodePtr& node)
    : node_(node),
      restPosition_(node ? node->getPosition() : eng::Vec2()),
      restScaleX_(node ? node->getScaleX() : 1),
      restScaleY_(node ? node->getScaleY() : 1) {}

void CameraMove::set(float zoom, eng::Vec2 from, eng::Vec2 to) {
    auto n = node_.lock();
    if (!n || zoom <= 0) return;
    zoom_ = zoom;
    shift_ = to - from * zoom;
    if (atRest()) {
        rest();
        return;
    }
    // The camera acts in the world; the node's parent may carry a transform of its own:
    // node to parent = parent^-1 * camera * parent * node at rest.
    const eng::Affine parent =
        n->getParent() ? n->getParent()->nodeToWorldTransform() : eng::Affine{};
    const eng::Affine camera{zoom, 0, 0, zoom, shift_.x, shift_.y};
    const eng::Affine want = parent.inverse() * camera * parent *
                             n->nodeToParentTransformAt(restPosition_, restScaleX_, restScaleY_);
    // The parent turns nothing, so the scale is the rest's times the zoom, and the position
    // moves the node's translation one for one.
    const float sx = restScaleX_ * zoom, sy = restScaleY_ * zoom;
    const eng::Affine got = n->nodeToParentTransformAt(restPosition_, sx, sy);
    n->setScaleXY(sx, sy);
    n->setPosition(restPosition_ + eng::Vec2(want.tx - got.tx, want.ty - got.ty));
}

void CameraMove::rest() {
    zoom_ = 1;
    shift_ = {};
    auto n = node_.lock();
    if (!n) return;
    if (n->getScaleX() != restScaleX_ || n->getScaleY() != restScaleY_)
        n->setScaleXY(restScaleX_, restScaleY_);
    if (n->getPosition() != restPosition_) n->setPosition(restPosition_);
}

eng::Vec2 CameraMove::shown(eng::Vec2 restWorld) const {
    return restWorld * zoom_ + shift_;
}

eng::Vec2 CameraMove::atRestOf(eng::Vec2 shownWorld) const {
    return (shownWorld - shift_) * (1 / zoom_);
}
