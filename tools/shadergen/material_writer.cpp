/*
 * Builds the text of one material script from a feature set and writes it, with its unified
 * programs, to a file named after the material. write_material makes five shader techniques and
 * two fixed-function ones from one working copy of the set, which it edits and restores between
 * calls. Each shader technique splits into passes, and each pass asks generate_unified_program for
 * a vertex and a fragment program before listing its texture units. unified_programs collects this
 * material's program definitions. The program_registry can be shared across materials and records
 * profile programs already written, so they are not written again.
 */
#include "material_writer.h"

#include <cassert>

#include "output_files.h"

namespace Tavrel::ShaderGen {

namespace {

// Adds a scheme line only for a non-empty scheme; callers write the closing brace of the technique
// themselves.
std::string technique_head(std::string_view technique_name, std::string_view scheme) {
  std::string text = "\ttechnique ";
  text += technique_name;
  text += "\n\t{\n";
  if (!scheme.empty()) {
    text += "\t\tscheme ";
    text += scheme;
    text += "\n";
  }
  return text;
}

std::string texture_block(std::string_view unit, std::string_view texture) {
  std::string text = "\t\t\ttexture_unit ";
  text += unit;
  text += "\n\t\t\t{\n\t\t\t\ttexture ";
  text += texture;
  text += "\n\t\t\t}\n";
  return text;
}

// With the enumeration's levels, 0 to 3 give mode 0, 5 to 7 mode 1 and 9 to 11 mode 2; for example
// level 10 gives 10 / 4 = 2.
int mode_of(int level) { return level / 4; }

// A dirt or grunge layer of the diffuse colour: an overlay (mode 2) is a
// gray texture in shaders and left out of the fixed-function pass; otherwise
// a blended texture on its own coordinate set.
void append_diffuse_layer(std::string& text, std::string_view unit, int level, char coord_set, bool shader) {
  if (mode_of(level) == 2) {
    if (shader) text += texture_block(unit, "graytrans.png");
    return;
  }
  // A fixed-function pass writes nothing for level 0, while a shader pass still writes the
  // whiteclear unit; level 5 in a fixed-function pass is mode 1, so it gets tex_coord_set but no
  // colour_op line.
  if (level == 0 && !shader) return;
  text += "\t\t\ttexture_unit ";
  text += unit;
  text += "\n\t\t\t{\n\t\t\t\ttexture whiteclear.png\n";
  if (!shader) {
    if (mode_of(level) == 0) text += "\t\t\t\tcolour_op alpha_blend\n";
    text += "\t\t\t\ttex_coord_set ";
    text += coord_set;
    text += "\n";
  }
  text += "\t\t\t}\n";
}

}  // namespace

// Shader passes list occlusion, diffuse, layer, bump, normal and specular units plus one shadow
// unit per light; fixed-function passes list only occlusion when set, the diffuse layers and glow,
// with their blend and coordinate lines.
std::string generate_texture_units(const feature_set& p, PassKind kind) {
  const bool shader = kind == PassKind::Shader;
  std::string text;
  // Counts the NormalDirt units written early; the conditions for the early and late NormalDirt
  // (Env and DiffuseGrunge both 0, against either one set) exclude each other, and the assert
  // checks this.
  int wrotenormaldirt = 0;

  // The occlusion unit is always present in shader passes, but in fixed-function passes only when
  // Occl is set.
  if (p[Occl] != 0 || shader) text += texture_block("AmbientOcclusion", "white.png");
  text += texture_block("Diffuse", "white.png");
  append_diffuse_layer(text, "DiffuseDirt", p[DiffuseDirt], '1', shader);
  // Without Env, a shader pass puts NormalDirt ahead of the grunge layer only when a dirt normal
  // is set and grunge is not; with Env, only shader passes get the environment cube.
  if (p[Env] == 0) {
    if (shader && p[DirtNormal] != 0 && p[DiffuseGrunge] == 0) {
      text += texture_block("NormalDirt", "graytrans.png");
      ++wrotenormaldirt;
    }
    append_diffuse_layer(text, "DiffuseGrunge", p[DiffuseGrunge], '2', shader);
  } else if (shader) {
    text += "\t\t\ttexture_unit AmbientEnvironment\n\t\t\t{\n\t\t\t\tcubic_texture whitecube.png combinedUVW\n";
    text += "\t\t\t}\n";
  }

  if (shader) {
    text += texture_block("Bump", "black.png");
    text += texture_block("Normal", "graytrans.png");
    text += texture_block("Specular", "whiteclear.png");
    text += texture_block("SpecularDirt", mode_of(p[SpecularDirt]) == 2 ? "graytrans.png" : "whiteclear.png");
    // The late SpecularGrunge and NormalDirt units are both left out when Reflect and Glow are set
    // together.
    if (p[Reflect] == 0 || p[Glow] == 0) {
      // SpecularGrunge is skipped only when a dirt normal must go late and there is no specular
      // grunge: DirtNormal 6, DiffuseGrunge 7, SpecularGrunge 0 and Env 0 write the late
      // NormalDirt alone.
      if (p[SpecularGrunge] != 0 || p[DirtNormal] == 0 || (p[Env] == 0 && p[DiffuseGrunge] == 0))
        text += texture_block("SpecularGrunge", mode_of(p[SpecularGrunge]) == 2 ? "graytrans.png" : "whiteclear.png");
      if (p[DirtNormal] != 0 && (p[Env] != 0 || p[DiffuseGrunge] != 0)) {
        // The shader samples the dirt normal in exactly one of its two slots.
        assert(wrotenormaldirt==0);
        text += texture_block("NormalDirt", "graytrans.png");
      }
    }
  }

  // Glow is missing only when Reflect is set and Glow is 0; in fixed-function passes it is added
  // onto the colour.
  if (p[Glow] != 0 || p[Reflect] == 0) {
    text += "\t\t\ttexture_unit Glow\n\t\t\t{\n\t\t\t\ttexture black.png\n";
    if (!shader) text += "\t\t\t\tcolour_op add\n";
    text += "\t\t\t}\n";
  }

  if (shader) {
    if (p[Reflect] != 0)
      text += "\t\t\ttexture_unit Reflection\n\t\t\t{\n\t\t\t\tcubic_texture blackcube.png combinedUVW\n\t\t\t}\n";
    // One shadow unit per light, so a set with 8 lights lists eight.
    for (int k = 0; k < p[LightCount]; ++k) text += "\t\t\ttexture_unit\n\t\t\t{\n\t\t\t\tcontent_type shadow\n\t\t\t}\n";
  }
  return text;
}

// `pass` is a copy, so the stage flags switched below leave the caller's set unchanged.
std::string generate_pass(const std::string& material_name, std::string_view pass_name, feature_set pass,
                          unified_program_map& unified_programs, program_registry& registry,
                          std::string_view iteration) {
  std::string text = "\t\tpass ";
  text += pass_name;
  text += "\n\t\t{\n";
  // The default iteration "once" writes no iteration line.
  if (iteration != "once") {
    text += "\t\t\titeration ";
    text += iteration;
    text += "\n";
  }
  // The vertex program is named with VertexStage 1 and FragmentStage 0, the fragment program the
  // other way round, and both flags are 0 again before the texture units are listed.
  pass[FragmentStage] = 0;
  pass[VertexStage] = 1;
  const std::string vertex = generate_unified_program(material_name, pass, unified_programs, registry);
  pass[VertexStage] = 0;
  pass[FragmentStage] = 1;
  const std::string fragment = generate_unified_program(material_name, pass, unified_programs, registry);
  pass[FragmentStage] = 0;

  text += "\t\t\tvertex_program_ref " + vertex + "\n\t\t\t{\n\t\t\t}\n";
  text += "\t\t\tfragment_program_ref " + fragment + "\n\t\t\t{\n\t\t\t}\n";
  text += generate_texture_units(pass, PassKind::Shader);
  text += "\t\t}\n";
  return text;
}

std::string generate_technique(const std::string& material_name, std::string_view technique_name,
                               const feature_set& w, unified_program_map& unified_programs,
                               program_registry& registry, std::string_view scheme) {
  std::string text = technique_head(technique_name, scheme);
  // Any light count other than 1, including 0, gives one pass that carries every feature.
  if (w[LightCount] != 1) {
    text += generate_pass(material_name, "OnlyPass", w, unified_programs, registry, "once");
  } else {
    // One light at a time: the ambient terms once, then one pass per light.
    feature_set ambient = w;
    ambient[Point] = 1;
    // Without a reflection, the ambient pass drops the specular, gloss, normal, shadow and light
    // features; with a reflection it keeps them.
    if (ambient[Reflect] == 0) {
      for (Feature f : {Spec, SpecularDirt, SpecularGrunge, Gloss, Norm, Shad, LightCount}) ambient[f] = 0;
    }
    text += generate_pass(material_name, "AmbientPass", ambient, unified_programs, registry, "once");

    feature_set light = w;
    // The light passes drop ambient, environment, glow and reflection, which remain in the ambient
    // pass only.
    for (Feature f : {Amb, Env, Glow, GlowDirt, GlowGrunge, Reflect}) light[f] = 0;
    text += generate_pass(material_name, "PerSpotLightPass", light, unified_programs, registry, "per_light spot");
    // The point and directional passes use the same set, so the directional pass receives the
    // program names the point pass has already put in unified_programs.
    light[Point] = 1;
    text += generate_pass(material_name, "PerPointLightPass", light, unified_programs, registry, "per_light point");
    text += generate_pass(material_name, "PerDirectionalLightPass", light, unified_programs, registry,
                          "per_light directional");
  }
  text += "\t}\n";
  return text;
}

std::string generate_fixed_function_technique(std::string_view technique_name, const feature_set& w,
                                              std::string_view scheme) {
  std::string text = technique_head(technique_name, scheme);
  text += "\t\tpass OnlyPass\n\t\t{\n";
  text += generate_texture_units(w, PassKind::FixedFunction);
  text += "\t\t}\n\t}\n";
  return text;
}

void write_material(const std::string& name, const feature_set& features, program_registry& registry) {
  feature_set w = features;
  // The light count is saved because w is changed and restored between techniques.
  const int light_count = w[LightCount];
  unified_program_map unified_programs;
  std::string text = "material " + name + "\n{\n";

  w[LightCount] = 1;
  text += generate_technique(name, "Stencil", w, unified_programs, registry, "stencil");
  w[LightCount] = light_count;

  w[Shad] = 1;
  text += generate_technique(name, "ShadowMap", w, unified_programs, registry, "shadowmap");
  w[Shad] = 0;

  text += generate_technique(name, "Base", w, unified_programs, registry, "");

  w[LightCount] = 1;
  // Bump is not restored, so FixedFunction, Lite and LiteFixedFunction are also built with Bump 0.
  w[Bump] = 0;
  text += generate_technique(name, "Fallback", w, unified_programs, registry, "");
  w[LightCount] = light_count;

  text += generate_fixed_function_technique("FixedFunction", w, "");

  // Lite keeps at most three lights (8 becomes 3) and drops dirt normal, gloss, sub, reflection
  // and environment.
  if (light_count > 3) w[LightCount] = 3;
  for (Feature f : {DirtNormal, Gloss, Sub, Reflect, Env}) w[f] = 0;
  text += generate_technique(name, "Lite", w, unified_programs, registry, "lite");
  text += generate_fixed_function_technique("LiteFixedFunction", w, "lite");
  text += "}\n";

  std::string file_text;
  // The program definitions come ahead of the material in the file, in the iteration order of
  // unified_programs; a failed write is only reported.
  for (const auto& [program_name, definition] : unified_programs) {
    file_text += definition;
    file_text += "\n";
  }
  file_text += text;
  write_text_file(name + ".os", file_text);
}

void generate_material_by_name(const std::string& name, const feature_set& features) {
  // A fresh registry means every profile program this material needs is written out again.
  program_registry registry;
  write_material(name, features, registry);
}

}  // namespace Tavrel::ShaderGen
