#pragma once

#include "platform/core/Exception.h"

#include <QObject>
#include <QString>

// A component that refers to others by name (a control naming its data link, say) resolves
// those names once the whole window has been built, since a component may name one that is
// built after it. Loaded raises an Exception naming the component when a name does not resolve.
class TLoadedComponent
{
public:
    virtual ~TLoadedComponent() = default;
    virtual void Loaded() = 0;
};

// The component of that name and class among the objects of AOwner's window (the top of its
// object tree); raises an Exception naming AOwner when there is none.
template <class T>
T *FindComponent(const QObject *AOwner, const QString &AName)
{
    const QObject *root = AOwner;
    while (root->parent())
        root = root->parent();
    if (auto *found = root->findChild<T *>(AName))
        return found;
    throw Exception(
        QStringLiteral("%1: Component '%2' not found").arg(AOwner->objectName(), AName));
}
