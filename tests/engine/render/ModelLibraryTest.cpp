// glTF files through the model library, without a GL context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GltfFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ResourceLimits.h"

using namespace engine;

namespace {

// Gives each test an empty folder for its model files and an empty model cache, so that load
// counts and logged errors start afresh.
class ModelFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("models_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Without this, models left by an earlier test would show up in ModelsLoaded().
    ClearModelCache();
  }
  void TearDown() override {
    ClearModelCache();
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed to a loader.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(ModelFiles, ATwoPrimitiveTexturedModelHasItsCountsAndItsBoundsInOurSpace) {
  std::string path = Write("two.glb", gltf_fixture::TwoPrimitiveModel().Glb());
  auto info = LoadModelInfo(path);
  ASSERT_TRUE(info) << info.error();
  // Four vertices of the quad and three of the triangle; the quad's two triangles and the single
  // one make three.
  EXPECT_EQ(info->vertices, 7);
  EXPECT_EQ(info->triangles, 3);
  EXPECT_EQ(info->parts, 2);
  EXPECT_EQ(info->materials, 2);
  EXPECT_EQ(info->textures, 1);
  // Unit shapes scaled by 2 in the child node, moved by 1 along x in the root, then x
  // mirrored out of glTF's right-handed space.
  EXPECT_EQ(info->boundsMin, Vec3(-3, 0, 0));
  // Along x, 0..1 becomes 0..2, then 1..3, and the mirror turns that into -3..-1, so the smallest
  // and largest x trade places.
  EXPECT_EQ(info->boundsMax, Vec3(-1, 2, 2));
  EXPECT_EQ(ModelsLoaded(), 1);
  // Asking again must answer from the cache, which leaves the count at 1.
  EXPECT_TRUE(LoadModelInfo(path));
  EXPECT_EQ(ModelsLoaded(), 1) << "a path is loaded once";
}

TEST_F(ModelFiles, MaterialsTexturesAndVertexDataAreKept) {
  auto model = LoadModel(Write("two.glb", gltf_fixture::TwoPrimitiveModel().Glb()));
  ASSERT_TRUE(model) << model.error();
  const ModelData& m = *model.value();
  ASSERT_EQ(m.materials.size(), 2u);
  EXPECT_EQ(m.materials[0].baseColorTexture, 0);
  EXPECT_EQ(m.materials[1].baseColor, (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(m.materials[1].metallic, 0.2f);
  EXPECT_FLOAT_EQ(m.materials[1].roughness, 0.7f);
  ASSERT_EQ(m.textures.size(), 1u);
  EXPECT_EQ(m.textures[0].width, 2);
  EXPECT_EQ(m.textures[0].pixels[0], 255);
  EXPECT_EQ(m.textures[0].pixels[1], 0);
  // One draw per material, covering every triangle.
  ASSERT_EQ(m.batches.size(), 2u);
  EXPECT_EQ(m.batches[0].indexCount + m.batches[1].indexCount, m.indices.size());
  bool tinted = false;
  // 0.5 has an exact float value, so comparing with == is sound here.
  for (const auto& v : m.vertices) tinted |= v.color.r == 0.5f;
  EXPECT_TRUE(tinted) << "COLOR_0 was read";
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  // The quad faced -z in the file and still does (mirroring x keeps z); the winding
  // stays outward for that normal after the mirror.
  const auto& q = m.vertices;
  const auto* idx = m.indices.data() + m.batches[0].firstIndex;
  // The cross product gives the side the winding faces. Mirroring one axis flips it, so the loader
  // has to reverse the index order as well; otherwise this would point to +z while the stored
  // normal stayed at -z.
  Vec3 n = glm::cross(q[idx[1]].position - q[idx[0]].position, q[idx[2]].position - q[idx[0]].position);
  EXPECT_LT(n.z, 0);
  EXPECT_LT(q[idx[0]].normal.z, 0);
}

// Changes the count the first accessor claims and leaves the buffer as it was, so the file
// promises more elements than it holds. A count over kMaxMeshVertices must be reported as over the
// limit, although its data would run out too.
std::vector<std::uint8_t> WithAccessorCount(std::size_t count) {
  auto b = gltf_fixture::TwoPrimitiveModel();
  b.doc["accessors"][0]["count"] = count;
  return b.Glb();
}

TEST_F(ModelFiles, BrokenOrOversizeFilesFailWithOneClearErrorLine) {
  auto truncated = gltf_fixture::TwoPrimitiveModel().Glb();
  truncated.resize(truncated.size() / 2);
  auto badIndex = gltf_fixture::TwoPrimitiveModel();
  // Index 9 lies beyond even the seven vertices of the whole model.
  std::vector<std::uint16_t> far{0, 1, 9};
  badIndex.doc["meshes"][0]["primitives"][1]["indices"] = badIndex.Indices(far);
  auto hugeTexture = gltf_fixture::TwoPrimitiveModel();
  // One pixel too wide but a single row high, which passes the limit with little memory: 4 bytes
  // for each pixel.
  hugeTexture.doc["textures"][0]["source"] =
      hugeTexture.Png(kMaxTextureSide + 1, 1, std::vector<std::uint8_t>((kMaxTextureSide + 1) * 4, 200));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty.glb", {}, "empty"},
      {"text.gltf", {'n', 'o', 't', ' ', 'j', 's', 'o', 'n'}, ""},
      {"truncated.glb", truncated, ""},
      {"index.glb", badIndex.Glb(), "index 9"},
      {"past_end.glb", WithAccessorCount(5), "past the end"},
      {"vertices.glb", WithAccessorCount(kMaxMeshVertices + 1), "over the limit"},
      {"texture.glb", hugeTexture.Glb(), "over the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(c.name, c.bytes);
    // Made anew for each case, so the count below covers exactly the two loads of this file. One
    // line after two failures means the failure is remembered, not reported again.
    LogCapture log;
    auto info = LoadModelInfo(path);
    ASSERT_FALSE(info);
    EXPECT_NE(info.error().find(c.error), std::string::npos) << info.error();
    EXPECT_FALSE(LoadModelInfo(path)) << "asked again, it fails again";
    ASSERT_EQ(log.Count(c.name), 1) << "the error is logged once";
    const auto line = log.Lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    // A parser's message may span lines; the log entry has to stay on one.
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  }
  // Files that failed are remembered but do not count as loaded.
  EXPECT_EQ(ModelsLoaded(), 0);
}

TEST_F(ModelFiles, AMissingFileOrAPathOutOfTheAssetsIsRefused) {
  LogCapture log;
  EXPECT_FALSE(LoadModelInfo("models/no_such_model.glb"));
  EXPECT_FALSE(LoadModelInfo("../outside.glb"));
  EXPECT_EQ(log.Count("no_such_model.glb"), 1);
  EXPECT_EQ(log.Count("outside.glb"), 1);
}

}  // namespace
