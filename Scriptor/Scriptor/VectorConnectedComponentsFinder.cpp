#include "Scriptor/Scriptor/VectorConnectedComponentsFinder.h"

#include "Shared/RecTools/VectorImage.h"

#include <algorithm>

using Corv::i32;

namespace {
constexpr const char* kSource = "Scriptor/VectorConnectedComponentsFinder";
} // namespace

CVectorConnectedComponentsFinder::CVectorConnectedComponentsFinder(const CVectorImage& image,
                                                                   CVectorImageDivision& output)
    : image_(image), output_(output) {
  if (output.GetPartCount() != 0) CORV_INTERNAL_ERROR(kSource, 25);
}

void CVectorConnectedComponentsFinder::Find() {
  const i32 count = image_.GetChainCount();
  visited_.SetSize((count + 31) / 32);
  std::fill(visited_.begin(), visited_.end(), 0u);
  Corv::CHashMap<const CChain*, i32> indexOf;
  indexOf.reserve(static_cast<std::size_t>(count));
  for (i32 c = 0; c < count; ++c) indexOf[image_.GetChain(c)] = c;
  for (i32 c = 0; c < count; ++c) {
    if (IsVisited(c)) continue;
    output_.AppendPart();
    Visit(c, indexOf);
  }
  output_.Sort(&CVectorImageDivision::CompareByCenter);
  for (i32 i = 0; i < output_.GetPartCount(); ++i) {
    CVectorImagePart& part = output_.GetPart(i);
    part.Component = i;
    part.Size = std::max(part.Rect.right - part.Rect.left, part.Rect.bottom - part.Rect.top);
  }
}

// Depth first over chains: a chain is marked and added when reached, then the
// chains at its start vertex and then at its end vertex are visited in link
// order. An explicit stack keeps that order on strokes of any length.
void CVectorConnectedComponentsFinder::Visit(i32 chain, const Corv::CHashMap<const CChain*, i32>& indexOf) {
  struct Frame {
    CChain* chain;
    i32 end;
    i32 link;
  };
  Corv::CFastArray<Frame, 32> stack;
  auto enter = [&](i32 c) {
    MarkVisited(c);
    CChain* chainPtr = image_.GetChain(c);
    output_.AddChainToLast(chainPtr);
    stack.Add({chainPtr, 0, 0});
  };
  enter(chain);
  while (!stack.IsEmpty()) {
    Frame& top = stack[stack.GetSize() - 1];
    if (top.end > 1) {
      stack.SetSize(stack.GetSize() - 1);
      continue;
    }
    const CChainVertex* v = top.chain->GetVertex(top.end);
    if (!v || top.link >= v->Degree()) {
      ++top.end;
      top.link = 0;
      continue;
    }
    const CChain* next = v->Link(top.link++).chain;
    const i32 index = indexOf.at(next);
    if (!IsVisited(index)) enter(index); // may move the stack: top is not used after
  }
}
