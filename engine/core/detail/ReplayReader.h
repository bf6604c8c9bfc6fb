#pragma once

#include "engine/core/JsonReflect.h"
#include "engine/core/detail/ReadRecord.h"

namespace engine::detail {

// Gives a component the values an earlier reading of the same content gave it, without the
// JSON. The visits must come as they were recorded (same fields, same order); when they do not
// (a reflect that branches differently) the replay stops and says so, and the caller reads
// the content again.
class ReplayReader final : public Reflector {
public:
    ReplayReader(const ReadRecord& record, PendingRefs& pending) : record_(record), pending_(pending) {}
    bool reading() const override { return true; }
    bool diverged() const { return diverged_; }

protected:
    void visit(std::string_view name, bool& v) override { take(name, ReadKind::Bool, v); }
    void visit(std::string_view name, int32_t& v) override { take(name, ReadKind::Int, v); }
    void visit(std::string_view name, float& v) override { take(name, ReadKind::Float, v); }
    void visit(std::string_view name, double& v) override { take(name, ReadKind::Double, v); }
    void visit(std::string_view name, std::string& v) override { take(name, ReadKind::String, v); }
    void visit(std::string_view name, glm::vec2& v) override { take(name, ReadKind::Vec2, v); }
    void visit(std::string_view name, glm::vec3& v) override { take(name, ReadKind::Vec3, v); }
    void visit(std::string_view name, glm::vec4& v) override { take(name, ReadKind::Vec4, v); }
    void visit(std::string_view name, glm::quat& v) override { take(name, ReadKind::Quat, v); }
    void visit(std::string_view name, Color& v) override { take(name, ReadKind::Color, v); }
    void visitEnum(std::string_view name, int64_t& v, std::span<const EnumName>) override {
        take(name, ReadKind::Enum, v);
    }
    void visitRef(std::string_view name, RefAccess& access) override;
    void visitTemplate(std::string_view name, TemplateRef& v) override {
        take(name, ReadKind::Template, v.name);
    }
    void visitAsset(std::string_view name, AssetRef& v) override { take(name, ReadKind::Asset, v.name); }
    void visitListeners(std::string_view name, Listeners& v) override;
    bool beginRecord(std::string_view name) override { return next(name, ReadKind::Record) != nullptr; }
    void endRecord() override { next({}, ReadKind::EndRecord); }
    bool beginList(std::string_view name, size_t& count) override;
    void beginElement(size_t index) override;
    void endElement() override { next({}, ReadKind::EndElement); }
    void endList() override { next({}, ReadKind::EndList); }

private:
    // The recorded step for this visit when reading gave the field a value; nullptr when it
    // did not, or when the visits no longer match the record.
    const ReadStep* next(std::string_view name, ReadKind kind) {
        if (diverged_) return nullptr;
        if (at_ == record_.size() || !record_[at_].matches(name, kind)) {
            diverged_ = true;
            return nullptr;
        }
        const ReadStep& s = record_[at_++];
        return s.present ? &s : nullptr;
    }
    template <class T>
    void take(std::string_view name, ReadKind kind, T& v) {
        if (const ReadStep* s = next(name, kind)) {
            if (const T* value = std::get_if<T>(&s->value)) {
                v = *value;
            } else {
                diverged_ = true;
            }
        }
    }

    const ReadRecord& record_;
    PendingRefs& pending_;
    size_t at_ = 0;
    bool diverged_ = false;
};

}  // namespace engine::detail
