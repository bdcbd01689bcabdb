#pragma once

// A component that refers to others by name (a control naming its data link, say) resolves
// those names once the whole window description has been built, since the description may
// name a component that comes later in it.
class TLoadedComponent
{
public:
    virtual ~TLoadedComponent() = default;
    virtual void Loaded() = 0;
};
