Grid program of the magnitude plot: the frequency and level lines, faded
out by the vignette. Vertices arrive in plot pixels.

#vertex___
#version 330 core

in vec2 aPosition;
out vec2 gridPosition;

uniform vec2 resolution;
uniform vec2 position;
uniform vec4 mousePosAndAlpha;

void main()
{
    // A horizontal stretch around the mouse x, up to four times.
    float stretch = 3.0 * mousePosAndAlpha.w;
    vec2 vertex = vec2 (aPosition.x * (1.0 + stretch) - mousePosAndAlpha.x * stretch, aPosition.y);
    vec2 q = floor (vertex * resolution + 0.5) / resolution;

    // Shifted by the layer area and drawn one pixel lower.
    gl_Position = vec4 ((q.x + position.x) / resolution.x * 2.0 - 1.0,
                        -(((q.y + position.y + 1.0) / resolution.y) * 2.0 - 1.0),
                        0.0, 1.0);
    gridPosition = q;
}

#fragment___
#version 330 core

in vec2 gridPosition;
out vec4 fragmentColour;

uniform vec4 lineColour;
uniform vec2 resolution;
uniform vec4 maskH;
uniform vec4 maskV;

float rising (float a, float b, float x)
{
    return a < b ? smoothstep (a, b, x) : step (a, x);
}

void main()
{
    vec2 q = gridPosition;
    float vignette = rising (maskH.x, maskH.z, q.x) * (1.0 - rising (maskH.w, maskH.y, q.x))
                   * rising (maskV.x, maskV.z, q.y) * (1.0 - rising (maskV.w, maskV.y, q.y));
    fragmentColour = vec4 (lineColour.rgb, lineColour.a * vignette);
}
