Curve program of the magnitude plot: both spectra with their fills, the
filter curve with its glow, the crosshair, the below-audible and
beyond-audible tints, the vignette, the DC level marks and the correlation
bars. Colours arrive in linear light and leave gamma-encoded. P is the
position in plot units (0..1 from the top left, y down), p the same in
pixels; both are taken from the centre of the pixel itself, so that a
pixel comes out the same whatever the geometry that covers it.

The plot draws it only over the pixels it can change, never the whole
viewport: the bands around the curves, the strips of the DC marks and the
correlation bars, and (all of it) while the crosshair shows. Below the bands
only the fill of the spectra is left; there it draws the variant compiled
with FILL_ONLY defined, which leaves out what is zero there: the lines, the
glow of the filter curve, the crosshair, the DC marks and the correlation
bars. (No apostrophes in this text: the plot splits it into lines with the
apostrophe as a quote character.)

#vertex___
#version 330 core

in vec2 aPosition;

void main()
{
    gl_Position = vec4 (aPosition.x, -aPosition.y, 0.0, 1.0);
}

#fragment___
#version 330 core

out vec4 fragmentColour;

uniform vec2 viewportSize;
uniform sampler2D materialTex;
uniform vec4 dataTexResolution;
uniform vec2 resolution;
uniform vec3 dividePos;
uniform vec4 divideColAbove;
uniform vec4 divideColBelow;
uniform vec4 mainLineColour;
uniform vec4 fftLineColour;
uniform vec2 mainLineThickness;
uniform vec2 fftLineThickness;
uniform vec4 maskH;
uniform vec4 maskV;
uniform vec3 lineAlpha;
uniform vec3 mousePosAndAlpha;
uniform vec2 dcLevel;
uniform vec3 plotMinY;
uniform vec3 plotMaxY;
uniform vec3 plotMinX;
uniform vec3 plotMaxX;
uniform vec4 backgroundColour;
uniform vec4 correlation;

// 0 at a, 1 at b; a ramp of no length is a step at a.
float rising (float a, float b, float x)
{
    return a < b ? smoothstep (a, b, x) : step (a, x);
}

// 1 before a, 0 from b on; a ramp of no length is a step at b.
float falling (float a, float b, float x)
{
    return 1.0 - rising (a, b, x);
}

// A row value in plot units: 24-bit fixed point in the red, green and blue
// bytes, 9 fraction bits, offset by 200 pixels. Row 0 is the top texture row.
float value (float column, int row)
{
    ivec2 size = textureSize (materialTex, 0);
    int x = clamp (int (column), 0, size.x - 1);
    vec3 bytes = floor (texelFetch (materialTex, ivec2 (x, size.y - 1 - row), 0).rgb * 255.0 + 0.5);
    float n = bytes.r * 65536.0 + bytes.g * 256.0 + bytes.b;
    return (n / 512.0 - 200.0) / resolution.y;
}

float curve (float x, int row)
{
    float c = x * dataTexResolution.x;
    float l = floor (c);
    float r = ceil (c);
    return l == r ? value (l, row) : mix (value (l, row), value (r, row), c - l);
}

float squaredSegmentDistance (vec2 point, vec2 a, vec2 b)
{
    vec2 ab = b - a;
    float lengthSquared = dot (ab, ab);

    if (lengthSquared == 0.0)
        return dot (point - a, point - a);

    float t = clamp (dot (point - a, ab) / lengthSquared, 0.0, 1.0);
    vec2 nearest = a + t * ab;
    return dot (point - nearest, point - nearest);
}

// Distance from P to the row polyline through the four columns around P,
// measured with x scaled to match y.
float lineDistance (vec2 P, int row, float thickness)
{
    if (lineAlpha[row] == 0.0)
        return 0.0;

    float aspect = resolution.y / resolution.x;
    float u = thickness / resolution.y * 1.5;
    float columns = dataTexResolution.x;
    float l = floor (P.x * columns);
    float r = ceil (P.x * columns);

    if (l == r)
        r = l + 1.0;

    vec2 farLeft  = vec2 ((l - 1.0) / columns / aspect, value (l - 1.0, row));
    vec2 left     = vec2 (l / columns / aspect,         value (l, row));
    vec2 right    = vec2 (r / columns / aspect,         value (r, row));
    vec2 farRight = vec2 ((r + 1.0) / columns / aspect, value (r + 1.0, row));

    float far = 10.0 * u;
    float highest = max (max (farLeft.y, left.y), max (right.y, farRight.y));
    float lowest = min (min (farLeft.y, left.y), min (right.y, farRight.y));

    if (P.y > highest + far || P.y < lowest - far)
        return far;

    vec2 point = vec2 (P.x / aspect, P.y);
    float nearest = min (squaredSegmentDistance (point, left, right),
                         min (squaredSegmentDistance (point, farLeft, left),
                              squaredSegmentDistance (point, farRight, right)));
    return sqrt (nearest);
}

float lineCoverage (vec2 P, int row, float thickness)
{
    return 1.0 - smoothstep (0.0, thickness / resolution.y * 1.5, lineDistance (P, row, thickness));
}

vec3 zoneTinted (vec3 colour, float beyond, float below)
{
    return mix (mix (colour, divideColAbove.rgb, beyond), divideColBelow.rgb, below);
}

void main()
{
    vec2 P = vec2 (gl_FragCoord.x / viewportSize.x, 1.0 - gl_FragCoord.y / viewportSize.y);
    vec2 p = P * resolution;
    float W = resolution.x;
    float H = resolution.y;
    float t = fftLineThickness.x;

#ifndef FILL_ONLY
    vec2 mouse = mousePosAndAlpha.xy;
    float crosshairAlpha = mousePosAndAlpha.z;

    // Crosshair: full below and left of the mouse, fading away from it.
    float vertical = abs (floor (P.x * W) / W - mouse.x / W) < 0.5 / W
                   ? 1.0 - smoothstep (0.5, H, mouse.y - floor (P.y * H)) : 0.0;
    float horizontal = abs (floor (P.y * H) / H - mouse.y / H) < 0.5 / H
                     ? 1.0 - smoothstep (0.5, W / 4.0, floor (P.x * W) - mouse.x) : 0.0;
    float grow = 200.0 - 200.0 * crosshairAlpha;
    float inMouse = max (vertical, horizontal)
                  * (0.4 + 0.6 * rising (5.0 * t + grow, 30.0 * t + grow, distance (p, mouse)));
#endif

    float beyond = rising (0.9 * dividePos.y / W, 1.2 * dividePos.y / W, P.x);
    float belowDivider = max (0.0, dividePos.x);
    float below = falling (0.8 * belowDivider / W, 1.2 * belowDivider / W, P.x);

    float edge = falling (1.0, 4.0, p.x) + falling (1.0, 4.0, W - p.x);

    float m = rising (maskH.x, maskH.z, p.x) * falling (maskH.w, maskH.y, p.x)
            * rising (maskV.x, maskV.z, p.y) * falling (maskV.w, maskV.y, p.y);
    float inMask = 0.1 + 0.9 * m;

    // Curves stay above the bottom of the value area, the mask's lower margin:
    // a silent bin's steep line would go on down through the controls.
    bool inValueArea = p.y <= maskV.y;
    bool inSpectra = inValueArea && p.y > min (plotMinY.y, plotMinY.z)
                  && ((p.x >= plotMinX.y && p.x <= plotMaxX.y) || (p.x >= plotMinX.z && p.x <= plotMaxX.z));

    vec4 result = vec4 (0.0);
    vec4 fftCol = fftLineColour;

    if (inSpectra)
    {
        float rowAlpha[2];

        for (int i = 0; i < 2; ++i)
        {
            int row = i + 1;
            float v = curve (P.x, row);
            float fill = P.y >= v ? 1.0 : 0.0;
#ifdef FILL_ONLY
            float line = 0.0;
#else
            float line = lineCoverage (P, row, 1.5 * t);
#endif
            float shadeBase = 0.12 / max ((0.05 + P.y - v) * 2.0, 0.01);
            float shade = 0.18 + shadeBase * shadeBase;
            rowAlpha[i] = max (fill * lineAlpha[row] * 0.5 * shade, line * lineAlpha[row] * 0.8);
        }

        fftCol = vec4 (zoneTinted (fftLineColour.rgb, beyond, below) + 0.3 * max (beyond, below), fftLineColour.a);
        result = mix (backgroundColour, fftCol, rowAlpha[0]);
        result = max (result, fftCol * rowAlpha[1]);
    }

#ifndef FILL_ONLY
    bool inFilterCurve = inValueArea && plotMinY.x < p.y && p.y < plotMaxY.x && plotMinX.x <= p.x && p.x <= plotMaxX.x;

    if (inFilterCurve)
    {
        float notInMask = 1.0 - inMask;
        float d = lineDistance (P, 0, mainLineThickness.x);
        float u = mainLineThickness.x / H * 2.0;
        float core = 1.0 - smoothstep (0.0, u, d);
        float glow = pow (max (1.0 - smoothstep (0.0, 4.0 * u, d), 0.0), 1.5) * (0.4 + 0.6 * notInMask);
        vec4 colour = vec4 (zoneTinted (mainLineColour.rgb, beyond, below), mainLineColour.a);
        result = mix (result, colour, max (core, glow) * lineAlpha.x);
    }
#endif

    result *= 1.0 - edge;

#ifndef FILL_ONLY
    result.rgb = mix (result.rgb, vec3 (0.9), inMouse * crosshairAlpha);
    result.a = max (inMouse * crosshairAlpha * 0.8, result.a);
#endif

    result.a *= inMask;

#ifndef FILL_ONLY
    // DC marks: a bar from each level down, full strength above the DC range limit.
    if (p.x < 12.0 * t)
    {
        for (int i = 0; i < 2; ++i)
        {
            float level = dcLevel[i];
            float bar = p.y > level - 1.0 ? 0.3 : 0.0;
            float mark = 1.0 - smoothstep (0.0, 3.0 * t, abs (p.y - level));
            float range = 0.3 + 0.7 * smoothstep (-20.0 * t, 20.0 * t, dividePos.z - p.y);
            float k = max (bar, mark) * lineAlpha[i + 1] * range;
            result.rgb = mix (result.rgb, fftCol.rgb, k);
            result.a = max (k, result.a);
        }
    }

    // Correlation bars: +1 at the top, -1 at the bottom, reddening below 0.
    float top = correlation.x;
    float bottom = correlation.y;
    float span = bottom - top;
    float centre = top + span / 2.0;
    bool inBarColumn = W - 32.0 * t <= p.x && p.x < W - 20.0 * t
                    && top - 2.0 * t <= p.y && p.y < bottom + 2.0 * t;

    if (bottom > 0.0 && inBarColumn)
    {
        for (int i = 0; i < 2; ++i)
        {
            float correlationValue = correlation[i + 2];
            float strength = i == 0 ? 0.3 : 0.45;
            float position = top + span * (1.0 - correlationValue) / 2.0;
            float bar = min (position, centre) - 1.0 < p.y && p.y <= max (position, centre) - 1.0 ? strength : 0.0;
            float k = max (bar, 1.0 - smoothstep (0.0, 3.0 * t, abs (p.y - position))) * lineAlpha[i + 1];
            vec3 colour = vec3 (fftCol.r, fftCol.gb * (1.0 - 0.8 * smoothstep (0.0, 0.2, -correlationValue)));
            result.rgb = mix (result.rgb, colour, k);
            result.a = max (k, result.a);
        }
    }

#endif

    float noise = fract (sin (dot (p, vec2 (12.9898, 78.233))) * 43758.5453);
    float dither = mix (-0.5 / 255.0, 0.5 / 255.0, noise);
    fragmentColour = vec4 (pow (max (result.rgb + dither, vec3 (0.0)), vec3 (1.0 / 2.2)), result.a);
}
