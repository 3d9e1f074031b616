// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#version 440
// The dark look's glass card in one pass: a faint accent glow, a translucent diagonal fill and a
// 1 px outline, clipped to the rounded card. The glow follows the shape of a rectangular glow of
// radius glowRadius around the card moved 2 down and grown by 1; the fill runs from the top left
// corner towards the bottom right one as a diagonal linear gradient across the item does. Every
// colour arrives premultiplied.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
    float glowRadius;
    vec4 fillStart;
    vec4 fillEnd;
    vec4 glowColor;
    vec4 outlineColor;
};

// Signed distance from p to a box of half size h centred at the origin with corners of radius r.
float roundedBox(vec2 p, vec2 h, float r)
{
    vec2 q = abs(p) - (h - vec2(r));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// How much of a pixel centred at distance d from an edge lies inside it (a 1 px ramp).
float coverage(float d)
{
    return clamp(0.5 - d, 0.0, 1.0);
}

// The card's picture at point p of the item, before clipping.
vec4 picture(vec2 p)
{
    // Glow: the box is 1 wider on each side and 2 lower; it fades over glowRadius plus twice the
    // corner radius, measured from where its reach ends.
    vec2 glowSize = size + vec2(2.0);
    float corner = min(radius + glowRadius, min(glowSize.x, glowSize.y) * 0.5 + glowRadius);
    float reach = glowRadius + corner;
    vec2 glowOrigin = vec2(-1.0, 1.0) - vec2(reach);
    vec2 glowExtent = glowSize + vec2(2.0 * reach);
    vec2 fromEdge = min(p - glowOrigin, glowOrigin + glowExtent - p);
    float ramp = glowRadius + 2.0 * corner;
    float glow = smoothstep(0.0, ramp, fromEdge.x) * smoothstep(0.0, ramp, fromEdge.y);
    vec4 colour = glowColor * glow * glow;

    // Fill: position along the diagonal, in the proportions of the whole item.
    float t = (p.x + p.y) / (sqrt(2.0) * length(size));
    vec4 fill = mix(fillStart, fillEnd, clamp(t, 0.0, 1.0));
    colour = fill + colour * (1.0 - fill.a);

    vec2 centre = size * 0.5;
    float outer = roundedBox(p - centre, centre, radius);
    float inner = roundedBox(p - centre, centre - vec2(1.0), max(radius - 1.0, 0.0));
    vec4 outline = outlineColor * (coverage(outer) - coverage(inner));
    return outline + colour * (1.0 - outline.a);
}

float clip(vec2 p)
{
    vec2 centre = size * 0.5;
    return coverage(roundedBox(p - centre, centre, radius));
}

void main()
{
    // The picture is taken on the whole pixels of a texture of the card's size rounded up, then
    // drawn at the card's place, as a layer is: a card at a fractional position keeps a crisp
    // outline, spread over the pixels it straddles.
    vec2 texels = ceil(size);
    vec2 at = qt_TexCoord0 * texels - 0.5;
    vec2 first = floor(at);
    vec2 w = at - first;
    vec2 toItem = size / texels;
    vec2 a = (clamp(first, vec2(0.0), texels - 1.0) + 0.5) * toItem;
    vec2 b = (clamp(first + 1.0, vec2(0.0), texels - 1.0) + 0.5) * toItem;
    vec4 colour = mix(mix(picture(a), picture(vec2(b.x, a.y)), w.x),
                      mix(picture(vec2(a.x, b.y)), picture(b), w.x), w.y);
    float mask = mix(mix(clip(a), clip(vec2(b.x, a.y)), w.x),
                     mix(clip(vec2(a.x, b.y)), clip(b), w.x), w.y);
    fragColor = colour * mask * qt_Opacity;
}
