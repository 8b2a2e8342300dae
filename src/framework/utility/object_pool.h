#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/error.h"

// In all of these, `T` is a handle to an element: a `std::shared_ptr` or a `Ref`. One that tests false is absent.
namespace sw::Halvex {

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    virtual int Count() const = 0;
    virtual int Active() const = 0;
    virtual int Inactive() const = 0;
    /// 0 for no limit.
    virtual std::uint32_t MaximumInactiveElements() const = 0;
    virtual void SetMaximumInactiveElements(std::uint32_t maximum) = 0;

    /// The element returned last, or a new one.
    virtual T Get() = 0;
    /// Ignores an element that is not handed out.
    virtual void Release(T element) = 0;
    /// Destroys the inactive elements.
    virtual void Clear() = 0;
    /// Creates elements until `size` are inactive.
    virtual void Populate(std::uint32_t size) = 0;
};

template <class T>
class BaseObjectPool : public IObjectPool<T> {
public:
    int Count() const final { return Active() + Inactive(); }
    int Active() const final { return static_cast<int>(objectsInUse.size()); }
    int Inactive() const final { return static_cast<int>(stack.size()); }
    std::uint32_t MaximumInactiveElements() const final { return maximumInactiveElements; }
    void SetMaximumInactiveElements(std::uint32_t maximum) final { maximumInactiveElements = maximum; }

    T Get() final {
        T element{};
        while (!element && !stack.empty()) element = Pop();
        if (!element) element = CreateElement();
        objectsInUse.push_back(element);
        OnObjectTaken(element);
        return element;
    }

    void Release(T element) override {
        const auto inUse = std::ranges::find(objectsInUse, element);
        if (inUse == objectsInUse.end()) return;
        objectsInUse.erase(inUse);
        const bool isKept = element && (maximumInactiveElements == 0 || stack.size() < maximumInactiveElements);
        if (isKept) stack.push_back(element);
        OnObjectReturned(element);
        if (!isKept) DestroyElement(element);
    }

    void Clear() override {
        while (!stack.empty()) DestroyElement(Pop());
    }

    void Populate(std::uint32_t size) final {
        while (stack.size() < size) stack.push_back(CreateElement());
    }

protected:
    virtual T CreateElement() = 0;
    /// This and `OnObjectReturned` may be given an absent element.
    virtual void DestroyElement(const T& element) = 0;
    virtual void OnObjectTaken(const T&) {}
    virtual void OnObjectReturned(const T&) {}

private:
    T Pop() {
        T element = std::move(stack.back());
        stack.pop_back();
        return element;
    }

    std::vector<T> stack;
    std::vector<T> objectsInUse;
    std::uint32_t maximumInactiveElements = 0;
};

/// A pool of plain objects. Each of its functions may be empty.
template <class T>
class ObjectPool final : public BaseObjectPool<std::shared_ptr<T>> {
public:
    using Element = std::shared_ptr<T>;
    using Action = std::function<void(const Element&)>;

    explicit ObjectPool(std::function<Element()> creator = {}, Action destructor = {}, Action resetter = {},
                        std::uint32_t initialSize = 0)
        : elementCreator(std::move(creator)),
          elementDestructor(std::move(destructor)),
          elementResetter(std::move(resetter)) {
        this->Populate(initialSize);
    }

private:
    Element CreateElement() override {
        if (elementCreator) return elementCreator();
        if constexpr (std::is_default_constructible_v<T>) return std::make_shared<T>();
        throw InvalidOperationError("A pool of a class without a default constructor needs a creator.");
    }
    void DestroyElement(const Element& element) override {
        if (elementDestructor) elementDestructor(element);
    }
    void OnObjectReturned(const Element& element) override {
        if (elementResetter) elementResetter(element);
    }

    std::function<Element()> elementCreator;
    Action elementDestructor;
    Action elementResetter;
};

}  // namespace sw::Halvex
