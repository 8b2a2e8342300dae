/*
 * Holds GLSL sources for drawing a frame: backdrop, meshes, flat shapes, pictures and glyphs,
 * copies, and a last smoothing pass. They carry no version line, so that line and the defines have
 * to go in front before compiling; `POINTS` needs a number even when it is zero, because its value
 * is tested. Stages meet by the names of their varyings: `paintVertex` feeds both `flatFragment`
 * and `paintFragment`, `meshVertex` feeds `meshFragment`, and `coverVertex` gives
 * `backdropFragment` its uv. The mesh pair must be built with the same `ONE_COPY`, which swaps
 * per-copy attributes for one uniform array that both stages read.
 */
#pragma once

// All shaders write premultiplied alpha. A software renderer runs every branch for every pixel, so what is rarely
// needed sits behind a define and not behind an `if`.
namespace sw::Shaders {

// Colour and uv are interpolated, so corners of different colours make a gradient. The border,
// shape and style are `flat`: each triangle takes them from a single one of its vertices, so every
// vertex of a shape must carry the same values. The attribute locations are part of the contract
// with the vertex layout that feeds them; changing one here means changing it there.
inline constexpr const char* paintVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inBorderColor;
layout(location = 4) in vec4 inShape;
layout(location = 5) in vec2 inStyle;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 color;
flat out vec4 borderColor;
flat out vec4 shape;
flat out vec2 style;

void main() {
    uv = inUv;
    color = inColor;
    borderColor = inBorderColor;
    shape = inShape;
    style = inStyle;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

// Writes the interpolated colour as it is, so it must already be premultiplied. It samples nothing
// and computes no coverage, so edges lie just where the triangles end. Its inputs repeat those of
// `paintFragment`, to keep the two interchangeable behind `paintVertex`.
inline constexpr const char* flatFragment = R"(
in vec2 uv;
in vec4 color;
flat in vec4 borderColor;
flat in vec4 shape;
flat in vec2 style;
out vec4 result;

void main() {
    result = color;
})";

// `style.x` picks the kind: below 0.5 a tinted picture, up to 1.5 a glyph from a distance field in
// alpha, above that a rounded box with uv measured from its centre. `shape` changes meaning with
// it: for a box, half size, corner radius and border width. With half size (50, 20) and radius 8,
// uv (50, 0) gives corner (8, -12), distance 0 and cover 0.5. `pixel` is one screen pixel in uv
// units, kept above zero for the division; `style.y` widens the edge. Under `REVEAL`, `shape` is a
// centre and radii: colour is full from depth 0.04, and the glow gone from 0.2.
inline constexpr const char* paintFragment = R"(
uniform sampler2D picture;
uniform vec2 texelSize;
uniform float reveal;
in vec2 uv;
in vec4 color;
flat in vec4 borderColor;
flat in vec4 shape;
flat in vec2 style;
out vec4 result;

void main() {
    vec4 texel = texture(picture, uv * texelSize);
#ifdef REVEAL
    vec2 place = (uv - shape.xy) / shape.zw;
    float ragged = sin(place.x * 13.0 + 2.0 * sin(place.y * 9.0)) * sin(place.y * 11.0);
    float depth = reveal * 1.25 - length(place) + 0.06 * ragged;
    vec3 glow = vec3(1.0, 0.7, 0.25) * texel.a * color.a * clamp(1.0 - depth * 5.0, 0.0, 1.0);
    result = (texel * color + vec4(glow, 0.0)) * clamp(depth * 25.0, 0.0, 1.0);
#else
    vec4 slope = vec4(dFdx(uv), dFdy(uv));
    float pixel = max(sqrt(0.5 * dot(slope, slope)), 1e-6);
    vec2 corner = abs(uv) - shape.xy + shape.z;
    float toBox = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - shape.z;
    float toGlyph = (0.5 - texel.a) * shape.x - shape.y;
    float outside = style.x > 1.5 ? toBox : toGlyph;
    float cover = clamp(0.5 - outside / (pixel + 2.0 * style.y), 0.0, 1.0);
    if (style.y > 0.0) cover *= cover * (3.0 - 2.0 * cover);
    float border = shape.w > 0.0 ? clamp(0.5 + (outside + shape.w) / pixel, 0.0, 1.0) : 0.0;
    vec4 shaded = (color * (1.0 - borderColor.a * border) + borderColor * border) * cover;
    result = style.x < 0.5 ? texel * color : shaded;
#endif
})";

// The three columns of `rows` are the rows of the model matrix, hence the vector on the left; as
// an attribute they fill locations 4 to 6. Normals go through the cofactors, which need no
// division, unlike an inverse. Scaling x by 2 turns the normal (1, 1, 0) into (1, 2, 0), still
// square to the stretched face. A mirroring matrix has a negative determinant, and its sign turns
// the normal back outwards. The length is not kept, so the fragment stage normalises. `oneCopy`
// holds the rows, then the colour, then the three vectors that `meshFragment` reads as entries 4
// to 6.
inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 vertexColor;
#ifdef ONE_COPY
uniform vec4 oneCopy[7];
#else
layout(location = 4) in mat3x4 rows;
layout(location = 7) in vec4 inColor;
layout(location = 8) in vec4 inEmission;
layout(location = 9) in vec4 inRim;
layout(location = 10) in vec4 inSurface;
#endif
uniform mat4 viewProjection;
out vec3 place;
out vec3 normal;
out vec2 uv;
out vec4 color;
#ifndef ONE_COPY
flat out vec4 emissionAndClip;
flat out vec4 rimAndUnlit;
flat out vec4 surface;
#endif

void main() {
#ifdef ONE_COPY
    mat3x4 rows = mat3x4(oneCopy[0], oneCopy[1], oneCopy[2]);
    vec4 inColor = oneCopy[3];
#endif
    place = vec4(position, 1.0) * rows;
    mat3 cofactors = mat3(cross(rows[1].xyz, rows[2].xyz), cross(rows[2].xyz, rows[0].xyz),
                          cross(rows[0].xyz, rows[1].xyz));
    normal = inNormal * cofactors * sign(dot(rows[0].xyz, cofactors[0]));
    uv = inUv;
    color = inColor * vertexColor;
#ifndef ONE_COPY
    emissionAndClip = inEmission;
    rimAndUnlit = inRim;
    surface = inSurface;
#endif
    gl_Position = viewProjection * vec4(place, 1.0);
})";

// Stylised, and in display colours: wrapped diffuse light, a soft-edged highlight, a rim, and for metals the
// reflection of a made-up studio. The defines leave out what is zero for every copy of a draw (see `MeshShading`), so
// that a term left out must not change what the others compute: keep the order of each sum and product.
inline constexpr const char* meshFragment = R"(
uniform sampler2D picture;
uniform vec3 eye, toSun, sun, sky, ground;
#if POINTS > 0
uniform vec4 pointPlaces[POINTS];
uniform vec3 pointColors[POINTS];
#endif
in vec3 place;
in vec3 normal;
in vec2 uv;
in vec4 color;
#ifdef ONE_COPY
uniform vec4 oneCopy[7];
#define emissionAndClip oneCopy[4]
#define rimAndUnlit oneCopy[5]
#define surface oneCopy[6]
#else
flat in vec4 emissionAndClip;
flat in vec4 rimAndUnlit;
flat in vec4 surface;
#endif
out vec4 result;

void main() {
    vec4 base = color;
#ifdef TEXTURED
    vec4 texel = texture(picture, uv);
    base *= vec4(texel.rgb / max(texel.a, 1e-3), texel.a);
#endif
#ifdef CLIPPED
    if (uv.x > emissionAndClip.a) discard;
    base.a *= mix(1.0, min((emissionAndClip.a - uv.x) * 16.0, 1.0), surface.w);
#endif
#if defined(LIT) || defined(SOFT)
    vec3 n = normalize(normal);
    vec3 toEye = normalize(eye - place);
    float facing = dot(n, toEye);
#endif
#ifdef LIT
    vec3 light = mix(ground, sky, n.y * 0.5 + 0.5) + sun * smoothstep(-0.3, 1.0, dot(n, toSun));
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) {
        vec3 toLamp = (pointPlaces[i].xyz - place) * pointPlaces[i].w;
        float square = dot(toLamp, toLamp) + 1e-6;
        float reach = max(1.0 - square, 0.0);
        light += pointColors[i] * (reach * reach * max(dot(n, toLamp) * inversesqrt(square) * 0.75 + 0.25, 0.0));
    }
#endif
    vec3 lit = base.rgb * light;
    vec3 mirrored = 2.0 * facing * n - toEye;
#ifdef METAL
    float metal = surface.y;
    float sweep = mirrored.y * 0.8 - mirrored.x * 0.6;
    float band = max(1.0 - abs(sweep + 0.55) * 1.15, 0.0);
    float shade = band * band * (3.0 - 2.0 * band) * metal;
    lit *= (1.0 + metal * (0.05 + 0.25 * abs(sweep))) * mix(vec3(1.0), base.rgb * 0.55 + 0.12, shade);
#endif
    float gloss = surface.x;
    float highlight = clamp(1.15 - (1.0 - dot(mirrored, toSun)) * (3.0 + 14.0 * gloss * gloss), 0.0, 1.0);
#ifdef METAL
    lit += sun * (1.0 + metal * base.rgb * 0.6) * (highlight * highlight * gloss * 1.1);
#else
    lit += sun * (highlight * highlight * gloss * 1.1);
#endif
#ifdef RIM
    float grazing = 1.0 - min(abs(facing), 1.0);
    lit += rimAndUnlit.rgb * (grazing * grazing * grazing);
#endif
#ifdef UNLIT
    vec3 shown = mix(lit, base.rgb, rimAndUnlit.a);
#else
    vec3 shown = lit;
#endif
#else
    vec3 shown = base.rgb;
#endif
    shown += emissionAndClip.rgb;
    shown = min(shown, 1.0);
#ifdef SOFT
    float core = facing * facing;
    result = vec4(shown, 1.0 - surface.z) * (base.a * mix(1.0, core * core * core, surface.w));
#else
    result = vec4(shown, 1.0 - surface.z) * base.a;
#endif
})";

/// One triangle that covers the target at the far plane.
inline constexpr const char* coverVertex = R"(
out vec2 uv;

void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
})";

/// Corners in the target's pixels, at the near plane.
inline constexpr const char* pixelVertex = R"(
layout(location = 0) in vec2 position;
uniform vec2 texelSize;

void main() {
    gl_Position = vec4(position * texelSize * 2.0 - 1.0, -1.0, 1.0);
})";

/// A picture put in its place unchanged: `origin` is the target's pixel where its first texel goes.
inline constexpr const char* copyFragment = R"(
uniform sampler2D picture;
uniform vec2 origin;
out vec4 result;

void main() {
    result = texelFetch(picture, ivec2(gl_FragCoord.xy - origin), 0);
})";

/// For depth alone.
inline constexpr const char* blankFragment = R"(
out vec4 result;

void main() {
    result = vec4(0.0);
})";

// `top` and `bottom` hold straight alpha; the last line premultiplies, so glow and dither fade
// with it too. `glowScale` is the inverse of the glow's radii in uv, and `glow.a` its strength:
// halfway out, reach is 0.75 and its cube about 0.42, and from the radius on the clamp holds it at
// 0. The dither stays within 1/520 either way, about half a step of an 8-bit channel, which breaks
// up bands in the slow gradient. It depends on the pixel's place alone, so it does not flicker
// between frames.
inline constexpr const char* backdropFragment = R"(
uniform vec4 top, bottom, glow;
uniform vec2 glowCenter, glowScale;
in vec2 uv;
out vec4 result;

void main() {
    vec2 offset = (uv - glowCenter) * glowScale;
    float reach = max(1.0 - dot(offset, offset), 0.0);
    float dither = (fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5) / 260.0;
    vec4 base = mix(bottom, top, uv.y);
    result = vec4((base.rgb + glow.rgb * (glow.a * reach * reach * reach) + dither) * base.a, base.a);
})";

/// Finds where the brightness changes sharply between the four diagonal neighbours, and there takes the average of
/// the picture along the edge, so that steps become slopes. Smooth areas pass unchanged.
inline constexpr const char* smoothingFragment = R"(
uniform sampler2D picture;
uniform vec2 texelSize;
out vec4 result;

float Brightness(vec4 color) {
    return dot(color.rgb, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec2 uv = gl_FragCoord.xy * texelSize;
    vec4 center = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
    float nw = Brightness(texture(picture, uv + vec2(-0.5, 0.5) * texelSize));
    float ne = Brightness(texture(picture, uv + vec2(0.5, 0.5) * texelSize));
    float sw = Brightness(texture(picture, uv + vec2(-0.5, -0.5) * texelSize));
    float se = Brightness(texture(picture, uv + vec2(0.5, -0.5) * texelSize));
    float middle = Brightness(center);
    float darkest = min(middle, min(min(nw, ne), min(sw, se)));
    float brightest = max(middle, max(max(nw, ne), max(sw, se)));

    vec2 along = vec2(sw + se - nw - ne, nw + sw - ne - se);
    float damping = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), -8.0, 8.0) * texelSize;
    vec4 near = 0.5 * (texture(picture, uv - along / 6.0) + texture(picture, uv + along / 6.0));
    vec4 far = 0.5 * near + 0.25 * (texture(picture, uv - along * 0.5) + texture(picture, uv + along * 0.5));
    float farBrightness = Brightness(far);
    vec4 smoothed = farBrightness < darkest || farBrightness > brightest ? near : far;
    result = brightest - darkest < max(1.0 / 24.0, brightest / 8.0) ? center : smoothed;
})";

}  // namespace sw::Shaders
