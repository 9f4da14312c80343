// Variant choosers carried by linked templates: the placeholder asks for the template to make instead,
// by the device's performance tier or at random. Each class loads its templates once for the whole run.
#pragma once

#include "platform/scene/Component.h"

namespace eng {
class Template;
}

namespace ruckmill {

class TemplateReplacer : public eng::Component {
public:
    // None leaves the placeholder empty.
    virtual eng::Template* getTemplate() = 0;
};

// Keyboards, mice and mouse mats only above the lowest tier.
class KeyboardLoader : public TemplateReplacer {
public:
    static inline eng::Template* myTemplate = nullptr;
    static inline bool checkOnce = true;
    eng::Template* getTemplate() override;
};

class MouseLoader : public TemplateReplacer {
public:
    static inline eng::Template* myTemplate = nullptr;
    static inline bool checkOnce = true;
    eng::Template* getTemplate() override;
};

class MousePadLoader : public TemplateReplacer {
public:
    static inline eng::Template* myTemplate = nullptr;
    static inline bool checkOnce = true;
    eng::Template* getTemplate() override;
};

// Half the monitors are switched off.
class MonitorLoader : public TemplateReplacer {
public:
    static inline eng::Template* myTemplate = nullptr;
    static inline eng::Template* myTemplate2 = nullptr;
    static inline bool checkOnce = true;
    eng::Template* getTemplate() override;
};

// The window's quality by tier.
class WindowLoader : public TemplateReplacer {
public:
    static inline eng::Template* myTemplate = nullptr;
    static inline bool checkOnce = true;
    eng::Template* getTemplate() override;
};

// Forgets the loaded variants (a new engine in tests, or another tier).
void resetTemplateReplacers();

}  // namespace ruckmill
