#pragma once

#include <input.h>

#include <functional>

// Ctrl+Alt+Shift+Backspace, the way out when the stop window is out of
// reach, seen before KWin's global shortcuts and kept from the clients
// while the plugin is loaded, as GNOME's extension grabs it.
class ReleaseKeyFilter : public KWin::InputEventFilter {
public:
    explicit ReleaseKeyFilter(std::function<void()> pressed);
    ~ReleaseKeyFilter() override;
    bool keyboardKey(KWin::KeyboardKeyEvent* event) override;

private:
    std::function<void()> pressed_;
    // The Backspace whose press was kept is kept released too.
    bool held_ = false;
};
