#pragma once
// The picture tutorial ("Tutorial" under "CanvasGlobal"): pages through a fixed series of
// pictures with next and back; the page stays where it was when the popup is opened again.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class UIImage;
}

namespace gemfall {

class Tutorial : public engine::Component {
public:
    std::vector<std::string> sprites;  // the pages, in order
    engine::UIImage* image = nullptr;  // shows the current page
    // Each page's own size in reference pixels (the pictures' pixel size).
    engine::Vec2 pageSize{460, 520};
    int i = 0;  // the current page

    void Next();
    void Back();
    void SetImage();

protected:
    void OnEnable() override { SetImage(); }
};

}  // namespace gemfall
