// Synthesizes one sound from a recipe into a 16-bit PCM WAV file.
// Usage: tumbledrake_synthesize_sound RECIPE.sound OUTPUT.wav
//
// The same recipe gives the same bytes on every build: the arithmetic is plain
// IEEE double arithmetic, with a sine, an exponential and a noise generator of
// our own instead of anything whose results may differ between libraries.
//
// A recipe is a text file of lines "key value...", '#' starting a comment.
// "kind knocks" strikes wooden knocks (a tick-tock); "kind applause" mixes a
// crowd of clapping hands. See resources/sounds/ for the keys each kind reads.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

double Sin(double x)
{
    // Rounding x / 2pi to the nearest whole number of turns and subtracting them keeps the series
    // below accurate for any input angle.
    x -= 2 * Pi * std::floor(x / (2 * Pi) + 0.5); // now in [-pi, pi]
    // Folding by sin(pi - x) = sin(x) narrows the range to [-pi/2, pi/2], where ten series terms
    // suffice; for example 3pi/4 becomes pi/4.
    if (x > Pi / 2)
        x = Pi - x;
    else if (x < -Pi / 2)
        x = -Pi - x;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    // Each term comes from the previous one by multiplying by -x^2 / ((2k)(2k+1)), so the sum runs
    // x - x^3/3! + ... up to x^19/19!.
    for (int k = 1; k <= 9; ++k) {
        term *= -x2 / ((2.0 * k) * (2.0 * k + 1));
        sum += term;
    }
    return sum;
}

double Cos(double x)
{
    // Built on Sin through cos(x) = sin(x + pi/2), so both share one code path and give matching
    // results.
    return Sin(x + Pi / 2);
}

// Splits x into k * ln2 + r with |r| at most ln2/2, sums the series for e^r, then scales by 2^k
// exactly; for x = 1, k = 1, r ≈ 0.3069 and e^r ≈ 1.3591, doubled to ≈ 2.718.
double Exp(double x)
{
    constexpr double Ln2 = 0.69314718055994530942;
    const double k = std::floor(x / Ln2 + 0.5);
    const double r = x - k * Ln2;
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 18; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, int(k));
}

// splitmix64: small, fast and the same everywhere.
class Noise
{
public:
    // The whole sequence depends only on the seed, so a recipe's seed fixes every random draw.
    explicit Noise(std::uint64_t seed)
        : m_state(seed)
    { }
    // Uniform in [0, 1).
    double uniform()
    {
        // Each call advances the state by a fixed odd constant, then scrambles a copy with shifts
        // and multiplies.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits scaled by 2^-53 give a multiple of 2^-53 that is never 1.
        return double(z >> 11) * 0x1.0p-53;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    double sample() { return 2 * uniform() - 1; }

private:
    std::uint64_t m_state;
};

class Recipe
{
public:
    // Later "kind" lines replace earlier ones; every other key appends one row of numbers per
    // line, so repeated keys collect several rows and a bare key adds an empty row.
    explicit Recipe(const std::string &path)
    {
        std::ifstream in(path);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counts every line, blank or comment-only ones too, so error messages point at the
            // real file line.
            ++number;
            if (const auto hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            std::istringstream words(line);
            std::string key;
            if (!(words >> key))
                continue;
            if (key == "kind") {
                words >> m_kind;
                continue;
            }
            std::vector<double> row;
            std::string word;
            while (words >> word) {
                double value = 0;
                const auto [end, error]
                    = std::from_chars(word.data(), word.data() + word.size(), value);
                // The whole word must be a number: "1.5x" is rejected rather than read as 1.5.
                if (error != std::errc() || end != word.data() + word.size())
                    throw std::runtime_error(path + ":" + std::to_string(number)
                                             + ": not a number: " + word);
                row.push_back(value);
            }
            m_rows[key].push_back(row);
        }
    }

    const std::string &kind() const { return m_kind; }

    // Throws if the key is missing or any of its rows has a different count; the returned
    // reference lives as long as the Recipe.
    const std::vector<std::vector<double>> &rows(const std::string &key, std::size_t width) const
    {
        const auto it = m_rows.find(key);
        if (it == m_rows.end())
            throw std::runtime_error("the recipe has no " + key);
        for (const auto &row : it->second)
            if (row.size() != width)
                throw std::runtime_error(key + " takes " + std::to_string(width) + " numbers");
        return it->second;
    }
    std::vector<double> row(const std::string &key, std::size_t width) const
    {
        const auto &all = rows(key, width);
        // The key exists here, so a size other than one can only mean several rows.
        if (all.size() != 1)
            throw std::runtime_error(key + " is given more than once");
        return all.front();
    }
    double value(const std::string &key) const { return row(key, 1).front(); }

private:
    std::string m_kind;
    std::map<std::string, std::vector<std::vector<double>>> m_rows;
};

// Interleaved samples in [-1, 1] (before normalising).
struct Clip
{
    int rate = 44100;
    int channels = 1;
    std::vector<double> samples;

    std::size_t frames() const { return samples.size() / std::size_t(channels); }
    void add(std::size_t frame, int channel, double v)
    {
        // Samples are interleaved, so frame f of channel c sits at f * channels + c.
        const std::size_t i = frame * std::size_t(channels) + std::size_t(channel);
        // Writes past the end are dropped, which cuts off sounds that run beyond the clip's
        // length.
        if (i < samples.size())
            samples[i] += v;
    }
};

Clip emptyClip(const Recipe &recipe, int channels)
{
    Clip clip;
    clip.rate = int(recipe.value("rate"));
    clip.channels = channels;
    // The length in seconds is rounded to the nearest frame: 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = std::size_t(std::floor(recipe.value("length") * clip.rate + 0.5));
    clip.samples.assign(frames * std::size_t(channels), 0.0);
    return clip;
}

// Band-pass filter with a peak gain of one at its centre.
class BandPass
{
public:
    BandPass(double centre, double q, int rate)
    {
        // w is the centre frequency in radians per sample; dividing every coefficient by a0
        // normalises the leading output coefficient to one.
        const double w = 2 * Pi * centre / rate;
        const double alpha = Sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        m_b0 = alpha / a0;
        m_a1 = -2 * Cos(w) / a0;
        m_a2 = (1 - alpha) / a0;
    }
    double operator()(double x)
    {
        // The feed-forward part is b0 * (x[n] - x[n-2]), with no x[n-1] term; that pairing is what
        // holds the gain at the centre to one.
        const double y = m_b0 * x - m_b0 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        // The history shifts oldest-first so each older slot takes the previous value before it is
        // overwritten.
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A wooden knock is a few decaying partials over a short breath of noise.
// knock: time pitch decay level; partial: ratio amplitude decay-scale;
// click: level decay (the noise at the strike).
Clip knocks(const Recipe &recipe)
{
    Clip clip = emptyClip(recipe, 1);
    Noise noise(std::uint64_t(recipe.value("seed")));
    const auto &partials = recipe.rows("partial", 3);
    const auto click = recipe.row("click", 2);
    // The attack time is kept in samples to compare directly with the sample index below.
    const double attack = recipe.value("attack") * clip.rate;
    for (const auto &knock : recipe.rows("knock", 4)) {
        const auto start = std::size_t(std::floor(knock[0] * clip.rate + 0.5));
        const double pitch = knock[1];
        const double decay = knock[2];
        const double level = knock[3];
        // The tail lasts eight times the knock's decay time, whatever each partial's decay scale
        // is.
        const auto length = std::size_t(8 * decay * clip.rate);
        for (const auto &partial : partials) {
            const double step = 2 * Pi * pitch * partial[0] / clip.rate;
            // A per-sample factor of e^(-1/(tau * rate)) brings the envelope to 1/e after tau
            // seconds, where tau is decay times the partial's scale.
            const double fall = Exp(-1.0 / (decay * partial[2] * clip.rate));
            double envelope = level * partial[1];
            for (std::size_t n = 0; n < length; ++n) {
                // An attack of zero never satisfies n < attack, so there is no division by zero
                // and the ramp stays at one.
                const double ramp = n < attack ? n / attack : 1.0;
                clip.add(start + n, 0, envelope * ramp * Sin(step * double(n)));
                envelope *= fall;
            }
        }
        // A fresh filter per knock starts from silent history; the click's noise is centred at two
        // and a half times the pitch.
        BandPass band(pitch * 2.5, 0.9, clip.rate);
        const double fall = Exp(-1.0 / (click[1] * clip.rate));
        double envelope = level * click[0];
        // The noise generator is shared by all knocks, so reordering knock lines changes the click
        // noise of each.
        for (std::size_t n = 0; n < std::size_t(10 * click[1] * clip.rate); ++n) {
            clip.add(start + n, 0, envelope * band(noise.sample()));
            envelope *= fall;
        }
    }
    return clip;
}

// A crowd of clappers, each clapping at a pace of its own with a little
// unevenness, from a start near the beginning to a stop near the end.
Clip applause(const Recipe &recipe)
{
    Clip clip = emptyClip(recipe, int(recipe.value("channels")));
    Noise noise(std::uint64_t(recipe.value("seed")));
    const auto pace = recipe.row("pace", 2);
    const double jitter = recipe.value("jitter");
    const auto decay = recipe.row("decay", 2);
    const auto band = recipe.row("band", 2);
    const auto q = recipe.row("q", 2);
    const auto loudness = recipe.row("loudness", 2);
    const double startSpread = recipe.value("start_spread");
    const auto stop = recipe.row("stop", 2);
    const double air = recipe.value("air");
    const int clappers = int(recipe.value("clappers"));

    // Every clapper draws its traits from the one generator in a fixed order; changing the order
    // or count of draws changes the whole output.
    for (int c = 0; c < clappers; ++c) {
        const double period = 1.0 / noise.between(pace[0], pace[1]);
        const double pan = noise.between(0.1, 0.9);
        // Cos and sin of the pan angle keep gain[0]^2 + gain[1]^2 = 1; pan 0.5 gives about 0.707
        // on each side.
        const double gain[2] = {Cos(pan * Pi / 2), Sin(pan * Pi / 2)};
        const double loud = noise.between(loudness[0], loudness[1]);
        const double centre = noise.between(band[0], band[1]);
        const double sharpness = noise.between(q[0], q[1]);
        const double fade = noise.between(decay[0], decay[1]);
        const double end = noise.between(stop[0], stop[1]);
        // Each step is one period stretched or shrunk by up to jitter times its length.
        for (double t = noise.between(0, startSpread); t < end;
             t += period * (1 + jitter * noise.sample())) {
            // Claps soften as the clapper tires towards the stop.
            const double tiring = t > end - 0.6 ? (end - t) / 0.6 : 1.0;
            // A clap at end - 0.3 s has tiring 0.5, so its level is scaled by 0.65 on top of a
            // random 0.8 to 1.2.
            const double level = loud * (0.8 + 0.4 * noise.uniform()) * (0.3 + 0.7 * tiring);
            // Each clap gets a new filter whose centre varies by up to ten percent either way.
            BandPass filter(centre * noise.between(0.9, 1.1), sharpness, clip.rate);
            const double fall = Exp(-1.0 / (fade * clip.rate));
            const auto start = std::size_t(std::floor(t * clip.rate + 0.5));
            double envelope = level;
            for (std::size_t n = 0; n < std::size_t(8 * fade * clip.rate); ++n) {
                const double x = noise.sample();
                // air mixes in some of the unfiltered noise alongside the band-passed sound.
                const double v = envelope * (filter(x) + air * x);
                for (int ch = 0; ch < clip.channels; ++ch)
                    clip.add(start + n, ch, v * (clip.channels == 2 ? gain[ch] : 1.0));
                envelope *= fall;
            }
        }
    }
    return clip;
}

// Scales the clip to the given peak and fades its last moment to silence.
void finish(Clip &clip, double peak, double fadeOut)
{
    double highest = 0;
    for (double v : clip.samples)
        highest = std::max(highest, std::fabs(v));
    // An all-silent clip gets a scale of zero rather than a division by zero.
    const double scale = highest > 0 ? peak / highest : 0;
    const std::size_t frames = clip.frames();
    const auto fadeFrames = std::size_t(fadeOut * clip.rate);
    for (std::size_t f = 0; f < frames; ++f) {
        // frames - f counts down to one, so the last frame is scaled by 1 / fadeFrames rather than
        // zero; with fadeFrames zero the test never holds and nothing is faded.
        const double tail = frames - f <= fadeFrames ? double(frames - f) / fadeFrames : 1.0;
        for (int ch = 0; ch < clip.channels; ++ch)
            clip.samples[f * std::size_t(clip.channels) + std::size_t(ch)] *= scale * tail;
    }
}

void put16(std::string &out, unsigned v)
{
    // The low byte goes first, as WAV files are little-endian.
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string wav(const Clip &clip)
{
    // Two bytes per sample of 16-bit PCM.
    const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after these first eight bytes: the 36 remaining header bytes
    // plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, unsigned(clip.channels));
    put32(out, std::uint32_t(clip.rate));
    // Bytes per second, followed by bytes per frame across all channels.
    put32(out, std::uint32_t(clip.rate * clip.channels * 2));
    put16(out, unsigned(clip.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (double v : clip.samples) {
        // Values are clamped, then rounded to the nearest step of 1/32767, so -1 becomes -32767.
        const double scaled = std::floor(std::clamp(v, -1.0, 1.0) * 32767 + 0.5);
        // Casting through int16_t and masking writes the two's-complement bit pattern of negative
        // samples.
        put16(out, unsigned(std::int16_t(scaled)) & 0xFFFF);
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tumbledrake_synthesize_sound RECIPE.sound OUTPUT.wav\n");
        return 1;
    }
    try {
        // Any parse, recipe or write failure is thrown and reported by the handler below with exit
        // status 1.
        const Recipe recipe(argv[1]);
        Clip clip;
        if (recipe.kind() == "knocks")
            clip = knocks(recipe);
        else if (recipe.kind() == "applause")
            clip = applause(recipe);
        else
            throw std::runtime_error(std::string(argv[1]) + ": unknown kind \"" + recipe.kind()
                                     + "\"");
        // peak and fade_out are required for every kind.
        finish(clip, recipe.value("peak"), recipe.value("fade_out"));
        const std::string bytes = wav(clip);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
            // A failed write removes the partly written file so no broken WAV is left behind.
            std::remove(argv[2]);
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tumbledrake_synthesize_sound: %s\n", e.what());
        return 1;
    }
    return 0;
}
