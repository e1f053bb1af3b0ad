// Overloaded{...}: one visitor made of several lambdas, for std::visit over a variant
// whose alternatives each need code of their own.
#pragma once

namespace vesk {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace vesk
