/*
 * Validates one glTF accessor against its view and buffer, then decodes its elements from the raw
 * bytes. Open does the range checking and records the start, stride, count and element type;
 * Component relies on those fields and checks nothing, so elements may be read only after Open has
 * returned true. The reader points into the model's own buffer and copies nothing, so the model
 * must outlive it with its buffers unchanged.
 */
#include "engine/render/GltfAccessor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/render/TinyGltf.h"

namespace engine::render_detail {

bool AccessorReader::Open(const tinygltf::Model& gltf, int index, std::string& error, const char* what) {
  auto fail = [&](const std::string& why) {
    error = fmt::format("{}: {}", what, why);
    return false;
  };
  if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) return fail("accessor does not exist");
  const tinygltf::Accessor& a = gltf.accessors[index];
  if (a.sparse.isSparse) return fail("sparse accessors are not supported");
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf.bufferViews.size())) return fail("no buffer view");
  const tinygltf::BufferView& view = gltf.bufferViews[a.bufferView];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size())) return fail("no buffer");
  const auto& buffer = gltf.buffers[view.buffer].data;
  componentSize_ = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  components_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  if (componentSize_ <= 0 || components_ <= 0 || components_ > 4) return fail("unsupported element type");
  // Component has no case for these two types and would read them as 0.
  if (a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE || a.componentType == TINYGLTF_COMPONENT_TYPE_INT)
    return fail("unsupported component type");
  const std::size_t element = static_cast<std::size_t>(componentSize_) * components_;
  stride_ = view.byteStride > 0 ? view.byteStride : element;
  count_ = a.count;
  const std::size_t start = view.byteOffset + a.byteOffset;
  const std::size_t viewEnd = view.byteOffset + view.byteLength;
  // The second test catches a view whose offset plus length wrapped round.
  if (viewEnd > buffer.size() || view.byteOffset > viewEnd) return fail("buffer view is past the end of its buffer");
  if (stride_ < element) return fail("elements overlap");
  // The last element needs only its own bytes, not a full stride. With a 44-byte view, 12-byte
  // elements and a stride of 16, (44 - 12) / 16 + 1 = 3 elements fit, so a count of 4 fails.
  if (count_ > 0 && (start > viewEnd || viewEnd - start < element || (viewEnd - start - element) / stride_ + 1 < count_))
    return fail("elements are past the end of their buffer view");
  componentType_ = a.componentType;
  normalized_ = a.normalized;
  data_ = buffer.data() + start;
  return true;
}

bool AccessorReader::RequireCount(std::size_t expected, std::string& error, const char* what) const {
  if (count_ == expected) return true;
  error = fmt::format("{}: {} elements where the positions have {}", what, count_, expected);
  return false;
}

double AccessorReader::Component(std::size_t i, int c) const {
  const unsigned char* p = data_ + i * stride_ + static_cast<std::size_t>(c) * componentSize_;
  // Goes through memcpy because the stride and offsets may leave a value unaligned for its type.
  auto read = [p](auto value) {
    std::memcpy(&value, p, sizeof value);
    return value;
  };
  switch (componentType_) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return read(float{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
      double v = read(std::uint8_t{});
      return normalized_ ? v / 255.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      double v = read(std::int8_t{});
      // -128 / 127 is about -1.008, so the lowest value is held at -1.
      return normalized_ ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      double v = read(std::uint16_t{});
      return normalized_ ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      double v = read(std::int16_t{});
      return normalized_ ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return read(std::uint32_t{});
    default: return 0;
  }
}

glm::vec4 AccessorReader::Vec(std::size_t i, int n) const {
  // w starts at 1 so that a three-component position picks up a matrix's translation.
  glm::vec4 v(0, 0, 0, 1);
  for (int c = 0; c < std::min(n, components_); ++c) v[c] = static_cast<float>(Component(i, c));
  return v;
}

}  // namespace engine::render_detail
