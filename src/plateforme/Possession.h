#pragma once
// Owners that free what they hold when they go.
//
// TPossede<T> owns one object of a TObject descendant and frees it with Free when it is destroyed: a plain
// TObject descendant made with `new`, or a TObjetInterfacable descendant created without automatic freeing,
// whose creator frees it. An object that frees itself at its last release belongs to its interface
// references (IRef), never to a TPossede. Like KJ's Own<T> or std::unique_ptr, it is move-only: the object
// has one owner at a time, and Detacher hands it over to code that frees it otherwise.
//
//   const TPossede LFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
//
// Free is called from a destructor: an error it raises (double destruction, an object still referenced as
// an interface) ends the program, as an exception leaving a destructor does. Where such an error must reach
// the caller, call Free yourself.
//
// TLiberePar<F> is the deleter of a std::unique_ptr that owns a C library's handle freed by the function F:
//
//   using PDossier = std::unique_ptr<DIR, TLiberePar<closedir>>;
//
// F must be a function with linkage (a macro is wrapped in an inline function first).

#include "plateforme/Objet.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <class T>
class TPossede {
public:
  TPossede() noexcept = default;
  TPossede(std::nullptr_t) noexcept {}
  explicit TPossede(T* AObjet) noexcept : FObjet(AObjet) {}
  TPossede(TPossede&& AAutre) noexcept : FObjet(AAutre.Detacher()) {}
  // From an owner of a derived class.
  template <class U>
  requires std::is_convertible_v<U*, T*> TPossede(TPossede<U>&& AAutre)
  noexcept : FObjet(AAutre.Detacher()) {}
  ~TPossede() { Liberer(); }

  // The object held before is freed once the new one is taken.
  TPossede& operator=(TPossede&& AAutre) noexcept {
    TPossede(std::move(AAutre)).Echanger(*this);
    return *this;
  }
  // Frees the object now.
  TPossede& operator=(std::nullptr_t) noexcept {
    Liberer();
    return *this;
  }

  // Gives up the object without freeing it; the caller now owns it.
  [[nodiscard]] T* Detacher() noexcept { return std::exchange(FObjet, nullptr); }

  T* Get() const noexcept { return FObjet; }
  T* operator->() const noexcept { return FObjet; }
  T& operator*() const noexcept { return *FObjet; }
  explicit operator bool() const noexcept { return FObjet != nullptr; }

  void Echanger(TPossede& AAutre) noexcept { std::swap(FObjet, AAutre.FObjet); }

private:
  void Liberer() noexcept {
    static_assert(std::is_base_of_v<TObject, T>, "TPossede ne possède que des descendants de TObject");
    if (T* const LObjet = std::exchange(FObjet, nullptr)) LObjet->Free();
  }

  T* FObjet = nullptr;
};

template <auto F>
struct TLiberePar {
  template <class T>
  void operator()(T* AHandle) const noexcept {
    F(AHandle);
  }
};
