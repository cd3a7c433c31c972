#pragma once
#include "platform/Math.h"

#include <string>

class GameObject;

// Creates a hazard's object from its template with no rotation; a template that is not set or does
// not load is reported once per call, naming the component and the field, and yields nothing.
GameObject* SpawnHazardObject(const char* component, const char* field, const std::string& templateName,
                              Vec3 at);
