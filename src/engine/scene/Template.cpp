/*
 * Turns keyed data into a tree of inactive objects that belong to the template. ReadObject first
 * creates the objects and components depth first and collects each component with its unread
 * fields. Read then fills those fields in, resolving paths within the finished tree.
 */
#include "engine/scene/Template.h"

namespace kw {
namespace {

// Keys must differ, so a second child or component of one name is written "Name#2".
std::string WithoutSuffix(const std::string& key) {
    // "Wing#2" gives "Wing"; a key without a suffix comes back whole.
    return key.substr(0, key.find('#'));
}

const Type& ComponentType(const std::string& key, const FieldSource& source) {
    const Type* type = Type::Find(WithoutSuffix(key));
    if (!type || !type->IsA(Component::StaticType())) source.Fail("unknown component");
    return *type;
}

int ReadLayer(const FieldSource& source) {
    const int layer = source.IsText() ? Layers::FromName(source.Text()) : source.As<int>();
    // Catches unknown names and unusable numbers alike, before the layer reaches an object.
    if (Layers::Mask(layer) == 0) source.Fail("unknown layer");
    return layer;
}

void ReadProperty(SceneObject& object, const std::string& key, const FieldSource& value) {
    if (key == "name") {
        object.SetName(value.Text());
    } else if (key == "tag") {
        object.SetTag(value.Text());
    } else if (key == "layer") {
        object.SetLayer(ReadLayer(value));
    } else if (key == "active") {
        object.SetActive(value.Boolean());
    } else if (key == "position") {
        object.SetLocalPosition(value.As<Vec3>());
    } else if (key == "rotation") {
        // A lone number is a turn about z: 90 becomes (0, 0, 90).
        object.SetLocalEulerAngles(value.IsNumber() ? Vec3(0, 0, value.As<float>()) : value.As<Vec3>());
    } else if (key == "scale") {
        // Whatever ReadField leaves untouched keeps a scale of 1.
        Vec3 scale(1);
        ReadField(value, scale);
        object.SetLocalScale(scale);
    } else if (key != "components" && key != "children") {
        value.Fail("unknown property");
    }
}

}  // namespace

struct Template::UnreadComponent {
    Component* component;
    FieldSource fields;
};

KW_DEFINE_TYPE(Template) {}

void Template::Read(const FieldSource& fields, ByteView) {
    // Fields can name any object of the tree, so they are read once all of it exists.
    std::vector<UnreadComponent> unread;
    // "units/Bat.v2.json" gives "Bat". Without a slash, npos + 1 wraps to 0 and the whole name is
    // taken. A "name" property replaces the result later.
    const std::string fileName = Name().substr(Name().rfind('/') + 1);
    ReadObject(fileName.substr(0, fileName.find('.')), fields, nullptr, unread);

    FieldContext context = fields.Context();
    for (const UnreadComponent& entry : unread) {
        // Set anew for each component, because paths start at its owner.
        context.findObject = [&](std::string_view path, const Type& type) -> Object* {
            SceneObject* object = entry.component->Owner().Find(path);
            // A field that asks for a SceneObject or a base of it gets the object itself; other
            // types are looked up among its components.
            if (!object || SceneObject::StaticType().IsA(type)) return object;
            return object->GetComponent(type);
        };
        entry.component->GetType().GetFields().Read(entry.fields.With(context), static_cast<Object*>(entry.component));
    }
}

void Template::ReadObject(std::string name, const FieldSource& source, SceneObject* parent,
                          std::vector<UnreadComponent>& unread) {
    SceneObject& object = *mObjects.emplace_back(new SceneObject(std::move(name)));
    // Must precede the properties, since it keeps SetActive from switching the object on.
    object.mInTemplate = true;
    if (parent) {
        object.Link(parent);
        // Inherited before the properties are read, so that an own "layer" wins.
        object.SetLayer(parent->Layer());
    }
    for (const auto& [key, value] : source.Members()) ReadProperty(object, key, value);

    if (const auto components = source.Member("components")) {
        for (const auto& [key, value] : components->Members()) {
            unread.push_back({&object.AddComponent(ComponentType(key, value)), value});
        }
    }
    if (const auto children = source.Member("children")) {
        for (const auto& [key, value] : children->Members()) ReadObject(WithoutSuffix(key), value, &object, unread);
    }
}

}  // namespace kw
