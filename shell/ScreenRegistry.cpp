#include "ScreenRegistry.h"

#include "Application.h"
#include "Builder.h"
#include "Unit1.h"
#include "Unit2.h"
#include "AllScreens.h"

namespace {
template <class S> void create(ScreenRegistry& r, S*& slot)
{
    auto* s = new S;
    presentation::build(*s, S::description());
    slot = s;
    r.order.push_back(s);
    if (const auto hook = S::description().onCreate)
        platform::Application::instance().run([s, hook] { (s->*hook)(); });
}
} // namespace

ScreenRegistry& Screens()
{
    static ScreenRegistry registry;
    return registry;
}

platform::Form* ScreenRegistry::find(const QString& name) const
{
    for (platform::Form* f : order)
        if (f->name() == name)
            return f;
    return nullptr;
}

void createScreens(ScreenRegistry& r, const std::function<void()>& splashCreated)
{
    create(r, r.Form1);
    if (splashCreated)
        splashCreated();
    create(r, r.Form2);
    create(r, r.Form6);
    create(r, r.Form7);
    create(r, r.Form9);
    create(r, r.Form10);
    create(r, r.Form11);
    create(r, r.Form12);
    create(r, r.Form13);
    create(r, r.Form14);
    create(r, r.Form15);
    create(r, r.Form16);
    create(r, r.Form17);
    create(r, r.Form18);
    create(r, r.Form19);
    create(r, r.Form20);
    create(r, r.Form21);
    create(r, r.Form22);
    create(r, r.Form23);
    create(r, r.Form24);
    create(r, r.Form25);
    create(r, r.Form26);
    create(r, r.Form27);
    create(r, r.Form28);
    create(r, r.Form29);
    create(r, r.Form30);
    create(r, r.Form31);
}

void destroyScreens(ScreenRegistry& r)
{
    for (auto it = r.order.rbegin(); it != r.order.rend(); ++it)
        delete *it;
    r = ScreenRegistry{};
}
