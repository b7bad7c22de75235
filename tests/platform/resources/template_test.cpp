// [Template] Copies of templates: references into the copy, nesting with overrides, every field
// kind, the batch that Awake waits for, fields written back to JSON, and field names a component
// may not declare.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/resources/template_writer.h"
#include "test_components.h"

using platform::GameObject;
using platform::Json;
using namespace testing_content;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestContent(resources);
        awakeCalls = 0;
    }

    GameObject& Child(GameObject& parent, const char* path) { return parent.transform().Find(path)->gameObject(); }

    platform::Engine engine;
    platform::Scene& scene = engine.scene();
    platform::Resources resources{FixtureDir()};
};

TEST_F(TemplateTest, EachCopyPointsItsReferencesIntoItself) {
    GameObject& a = resources.Instantiate("levels/row", scene);
    GameObject& b = resources.Instantiate("levels/row", scene);

    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
        Hub& hub = *copy->GetComponent<Hub>();
        Turret& turret1 = *Child(*copy, "Turret1").GetComponent<Turret>();
        Turret& turret2 = *Child(*copy, "Turret2").GetComponent<Turret>();

        ASSERT_EQ(hub.turrets.size(), 2u);
        EXPECT_EQ(hub.turrets[0].get(), &turret1);
        EXPECT_EQ(hub.turrets[1].get(), &turret2);
        ASSERT_EQ(hub.groups.size(), 1u);
        ASSERT_EQ(hub.groups[0].condition.size(), 2u);
        EXPECT_EQ(hub.groups[0].condition[0].part.get(), &turret1);
        EXPECT_EQ(hub.groups[0].condition[1].part.get(), &turret2);
        EXPECT_EQ(hub.groups[0].condition[1].completionValue, 180.0f);
        EXPECT_EQ(hub.marker.get(), &Child(*copy, "Turret2/Barrel"));
        EXPECT_EQ(hub.self.get(), &hub);
        // A reference inside the nested template points into its own copy.
        EXPECT_EQ(turret1.barrel.get(), &Child(*copy, "Turret1/Barrel").transform());
        EXPECT_EQ(turret2.barrel.get(), &Child(*copy, "Turret2/Barrel").transform());
        // A reference from one nested copy into another.
        Turret& spare = *Child(*copy, "Spare").GetComponent<Turret>();
        EXPECT_EQ(spare.barrel.get(), &Child(*copy, "Turret1/Barrel").transform());
        EXPECT_FALSE(spare.enabled());
    }
    EXPECT_NE(a.GetComponent<Hub>()->turrets[0].get(), b.GetComponent<Hub>()->turrets[0].get());
}

TEST_F(TemplateTest, NestedTemplatesTakeTheirOverrides) {
    GameObject& level = resources.Instantiate("levels/row", scene);
    GameObject& turret1 = Child(level, "Turret1");
    GameObject& turret2 = Child(level, "Turret2");

    // The nesting node's own component entry patches the nested component; the other copy keeps
    // the nested template's value.
    EXPECT_EQ(turret1.GetComponent<Turret>()->ballCount, 5);
    EXPECT_EQ(turret2.GetComponent<Turret>()->ballCount, 3);
    EXPECT_EQ(turret1.GetComponents<Turret>().size(), 1u);
    EXPECT_EQ(turret1.layer(), 8);
    EXPECT_EQ(turret1.transform().localPosition(), glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turret2.transform().localEulerAngles().y, 90.0f, 1e-3f);

    // An override of a descendant changes that descendant in this copy only.
    EXPECT_FALSE(Child(turret2, "Barrel").activeSelf());
    EXPECT_EQ(Child(turret2, "Barrel").transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(Child(turret1, "Barrel").activeSelf());
    EXPECT_EQ(Child(turret1, "Barrel").transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(TemplateTest, FieldsOfEveryKindAreRead) {
    GameObject& level = resources.Instantiate("levels/row", scene);
    const Hub& hub = *level.GetComponent<Hub>();

    EXPECT_EQ(level.name(), "row");  // an unnamed root takes the file's name
    EXPECT_EQ(level.tag(), "Level");
    EXPECT_EQ(hub.ballCount, 10);
    EXPECT_EQ(hub.delay, 0.5f);
    EXPECT_EQ(hub.precise, 0.125);
    EXPECT_TRUE(hub.bonus);
    EXPECT_EQ(hub.label, "two turrets");
    EXPECT_EQ(hub.size, glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(hub.offset, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(hub.color, glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    const glm::vec3 forward = hub.facing * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // a yaw of 90 turns +Z to +X
    EXPECT_EQ(hub.mode, Mode::Shooter);
    EXPECT_EQ(hub.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(hub.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(hub.names, (std::vector<std::string>{"a", "b"}));

    ASSERT_TRUE(hub.tint);
    EXPECT_EQ(hub.tint.name(), "Red");
    EXPECT_EQ(hub.tint->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(hub.tint->strength, 0.5f);
    // Assets are shared, whichever way a field holds them.
    EXPECT_EQ(hub.sharedTint.get(), Child(level, "Turret1").GetComponent<Turret>()->tint.get());
    EXPECT_EQ(hub.sharedTint->color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(hub.tint->fallback.get(), hub.sharedTint.get());  // an asset naming another

    GameObject& spawned = hub.spawn.Instantiate(scene, &level.transform());
    EXPECT_EQ(spawned.name(), "Turret");
    EXPECT_EQ(spawned.transform().parent(), &level.transform());
}

TEST_F(TemplateTest, AwakeWaitsForTheWholeCopy) {
    resources.Load("levels/row");
    EXPECT_EQ(awakeCalls, 0) << "prototypes never wake";

    GameObject& level = resources.Instantiate("levels/row", scene);
    // The hub wakes first (tree order) and already sees the turret below it with its fields set.
    EXPECT_EQ(level.GetComponent<Hub>()->firstTurretBallsInAwake, 5);
    EXPECT_TRUE(Child(level, "Turret2").GetComponent<Turret>()->barrelSetInAwake);
    // Hub and two turrets; the spare sits on an inactive object.
    EXPECT_EQ(awakeCalls, 3);
}

// Numbers equal to a thousandth (rotations pass through Euler angles), everything else exactly.
void ExpectSameJson(const Json& a, const Json& b, const std::string& path = "") {
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-3) << path;
    } else if (a.is_object() && b.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << path;
        for (auto it = a.begin(); it != a.end(); ++it) {
            ASSERT_TRUE(b.contains(it.key())) << path << "/" << it.key();
            ExpectSameJson(*it, b.at(it.key()), path + "/" + it.key());
        }
    } else if (a.is_array() && b.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << path;
        for (std::size_t i = 0; i < a.size(); ++i) ExpectSameJson(a[i], b[i], path + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << path;
    }
}

TEST_F(TemplateTest, WrittenTreesReadBackTheSame) {
    Json written;
    platform::WriteTemplate(resources.Instantiate("levels/row", scene), resources, written);
    const Json& hub = written["components"][0];
    EXPECT_EQ(hub["type"], "Hub");
    EXPECT_EQ(hub["mode"], "Shooter");
    EXPECT_EQ(hub["turrets"], Json::parse(R"(["Turret1", "Turret2"])"));
    EXPECT_EQ(hub["marker"], "Turret2/Barrel");
    EXPECT_EQ(hub["self"], ".");
    EXPECT_EQ(hub["tint"], "Red");
    EXPECT_EQ(hub["sharedTint"], "Blue");
    EXPECT_EQ(hub["spawn"], "parts/turret");
    EXPECT_EQ(hub["delay"].dump(), "0.5");
    EXPECT_EQ(written["children"][2]["components"][0]["barrel"], "../Turret1/Barrel");

    TempContent copy;
    copy.CopyFixtures();
    copy.Write("levels/written.json", written.dump(2));
    platform::Resources reread(copy.dir());
    RegisterTestContent(reread);
    Json rewritten;
    platform::WriteTemplate(reread.Instantiate("levels/written", scene), reread, rewritten);
    ExpectSameJson(written, rewritten);
}

TEST_F(TemplateTest, DriverWritesOneComponentRelativeToItsTree) {
    GameObject& level = resources.Instantiate("levels/row", scene);
    Json fields;
    ASSERT_TRUE(resources.WriteFields(*Child(level, "Turret1").GetComponent<Turret>(), fields));
    EXPECT_EQ(fields, Json::parse(R"({"ballCount": 5, "barrel": "Barrel", "tint": "Blue"})"));
}

// A field name twice, or one that content uses for the component entry itself, would make the
// content ambiguous: registering such a component is a programming error.
struct RepeatsAField : platform::Component {
    float a = 0, b = 0;
    template <class V>
    void fields(V& v) {
        v("speed", a);
        v("angle", b);
        v("speed", b);
    }
};
struct NamesAFieldType : platform::Component {
    float a = 0;
    template <class V>
    void fields(V& v) {
        v("type", a);
    }
};

TEST(ComponentFieldNames, ARepeatedOrReservedNameIsRefusedAtRegistration) {
    platform::ComponentRegistry registry;
    const auto message = [&](auto registerIt) {
        try {
            registerIt();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("registered");
    };
    EXPECT_EQ(message([&] { registry.Register<RepeatsAField>("RepeatsAField"); }),
              "RepeatsAField declares the field \"speed\" twice");
    EXPECT_EQ(message([&] { registry.Register<NamesAFieldType>("NamesAFieldType"); }),
              "NamesAFieldType has a field named \"type\", which content uses for the component itself");
    EXPECT_EQ(registry.Find("RepeatsAField"), nullptr);
}

}  // namespace
