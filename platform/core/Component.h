#pragma once

// A component that refers to others by name (a control naming its data link, say) resolves
// those names once the whole window has been built, since a component may name one that is
// built after it. Loaded raises an Exception naming the component when a name does not resolve.
class TLoadedComponent
{
public:
    virtual ~TLoadedComponent() = default;
    virtual void Loaded() = 0;
};
